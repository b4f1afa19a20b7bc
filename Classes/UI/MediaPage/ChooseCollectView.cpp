/*
 * Splits a list of tasks into pages of titled buttons and lays the same pages out in two
 * horizontal pagers, one per tab. createSubViews reads datas, type, channel and uinfo once, so
 * they have to be set before it runs. It turns task names into labels, labels into pages, and then
 * starts the slide-in. From then on both pagers report to the same scroll callbacks, which keep
 * the one shared page control in step and jump from an end copy to the real page. pageCountSum
 * holds the number of real pages and is the basis of that jump.
 */
#include "Classes/UI/MediaPage/ChooseCollectView.h"

#include <cmath>

#include "Classes/Common/KesSliderPageControl.h"
#include "Classes/UI/MediaPage/ChooseCollectButtonView.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Graphics/Font.h"

namespace {

// The same size is written out in hiddenFrame and shownFrame, and the width equals kPageWidth, so
// a pager shows exactly one page at a time. Change them together.
constexpr double kPanelWidth = 654;
constexpr double kPanelHeight = 443;
constexpr int kVarietyButtons = 10;
constexpr int kButtons = 42;

// Takes channels of 0 to 255. The parameters are doubles, so the division keeps its fraction: 242
// gives about 0.95, not 0.
kes::Color rgb(double r, double g, double b) { return {r / 255, g / 255, b / 255, 1}; }

// The next UTF-8 character of a text from a byte position.
std::string characterAt(const std::string& text, size_t at) {
  // An ASCII byte or a stray continuation byte counts as one. 第 starts with 0xE7 and so takes
  // three. substr shortens a sequence that is cut off at the end of the text, but throws if the
  // position lies beyond the end.
  size_t length = 1;
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead >= 0xF0) length = 4;
  else if (lead >= 0xE0) length = 3;
  else if (lead >= 0xC0) length = 2;
  return text.substr(at, length);
}

// A separator is a label without text, of which just the grey background shows.
std::shared_ptr<kes::Label> line(const kes::Rect& frame) {
  auto label = std::make_shared<kes::Label>(frame);
  label->setBackgroundColor(rgb(212, 212, 212));
  return label;
}

}  // namespace

// The panel starts at y = 768 and stays there until moveNewLayoutUp brings it 606 points up to y =
// 162.
ChooseCollectView::ChooseCollectView() : kes::View(hiddenFrame()) { setBackgroundColor(kes::Color::whiteColor()); }

// The size test comes first, so an empty string is no digit and character[0] is read for a single
// byte only. Full-width digits take several bytes and fail too.
bool ChooseCollectView::isNum(const std::string& character) {
  return character.size() == 1 && character[0] >= '0' && character[0] <= '9';
}

// Scans from the first 第: digits, then either 集 or a - or ~ with more digits and 集. Text around
// the match is dropped, so "A第1~2集B" gives "1~2". A name that breaks the pattern comes back whole:
// "第12" ends too early, and in "第十集" the 十 is no digit.
std::string ChooseCollectView::getNum(const std::string& name) {
  const size_t mark = name.find("第");
  if (mark == std::string::npos) return name;
  size_t at = mark + std::string("第").size();
  std::string first;
  while (at < name.size() && isNum(characterAt(name, at))) first += name[at++];
  if (at >= name.size()) return name;
  std::string next = characterAt(name, at);
  if (next == "集") return first;
  if (next != "-" && next != "~") return name;
  const std::string separator = next;
  ++at;
  std::string second;
  while (at < name.size() && isNum(characterAt(name, at))) second += name[at++];
  if (at >= name.size()) return name;
  return characterAt(name, at) == "集" ? first + separator + second : name;
}

bool ChooseCollectView::hasUinfo(const std::string& note) { return !note.empty() && note.find("集") != std::string::npos; }

// Takes what stands before the first 集: "12集全" gives "12". A note without 集 would come back whole,
// because find then gives npos; createSubViews tests hasUinfo before it gets here.
std::string ChooseCollectView::getUInfoNum(const std::string& note) { return note.substr(0, note.find("集")); }

// Rounds up: 43 tasks at 42 a page give (43 + 41) / 42 = 2, and no tasks give 0. The early return
// keeps a page size of 0 out of the division.
unsigned ChooseCollectView::pageCount(size_t tasks, int perPage) {
  if (perPage <= 0) return 0;
  return static_cast<unsigned>((tasks + static_cast<size_t>(perPage) - 1) / static_cast<size_t>(perPage));
}

// The four frames end between y = 403 (69 + 334 or 98 + 305) and y = 418 (84 + 334). The page
// control is placed at 443 - 25 = 418, so a taller container would reach past that point.
kes::Rect ChooseCollectView::scrollsViewFrame(bool variety, bool withNote) {
  if (variety) return {0, withNote ? 69.0 : 74.0, 654, 334};
  return withNote ? kes::Rect{0, 98, 654, 305} : kes::Rect{0, 84, 654, 334};
}

std::shared_ptr<kes::Button> ChooseCollectView::makeTab(const kes::Rect& frame, const std::string& title) {
  auto tab = std::make_shared<kes::Button>(frame);
  tab->setTitle(title, kes::ControlStateNormal);
  tab->titleLabel().setFont(kes::Font::fontWithName("HelveticaNeue", 20));
  tab->setTitleColor(rgb(41, 41, 41), kes::ControlStateNormal);
  tab->setBackgroundImage(kes::Image::imageNamed("selectViewTitleBk.png"), kes::ControlStateNormal);
  tab->setBackgroundImage(kes::Image::imageNamed("selectViewTitleBk-press.png"), kes::ControlStateHighlighted);
  std::weak_ptr<kes::View> self = weak_from_this();
  // The divider between the tabs is hidden while a tab is pressed. A release outside brings it
  // back here, a release inside through showTab. titleHorizLine is created after the tabs, but
  // before createSubViews returns, so it exists once a touch arrives.
  tab->addTarget(self, kes::ControlEventTouchDown, [this](kes::Control&) { titleHorizLine->setHidden(true); });
  tab->addTarget(self, kes::ControlEventTouchUpOutside, [this](kes::Control&) { titleHorizLine->setHidden(false); });
  addSubview(tab);
  return tab;
}

std::shared_ptr<kes::ScrollView> ChooseCollectView::makePager(bool visible) {
  auto pager = std::make_shared<kes::ScrollView>(kes::Rect{0, 0, kPanelWidth, pagerHeight()});
  pager->setPagingEnabled(true);
  pager->setShowsHorizontalScrollIndicator(false);
  pager->setShowsVerticalScrollIndicator(false);
  pager->setContentInset({0, 0, 0, 0});
  pager->setBackgroundColor(kes::Color::clearColor());
  // shared_from_this needs a shared_ptr that already owns the view, so this cannot run from the
  // constructor. The dynamic cast crosses from the View base to the unrelated ScrollViewDelegate
  // base.
  pager->setDelegate(std::dynamic_pointer_cast<kes::ScrollViewDelegate>(shared_from_this()));
  // Two page widths are reserved for the end copies, and createButtonViews adds one per real page:
  // three pages make 5 * 654 = 3270. The offset starts at position 1, the first real page.
  pager->setContentSize({2 * kPageWidth, 0});
  pager->setContentOffset({kPageWidth, 0});
  pager->setHidden(!visible);
  scrollsView->addSubview(pager);
  return pager;
}

void ChooseCollectView::createUinfoLabels() {
  const auto font = kes::Font::fontWithName("HelveticaNeue", 16);
  const std::string number = getUInfoNum(uinfo);
  double x = 12;
  // Each call moves x on by the measured width, so the three texts join into one line. Measuring
  // and drawing have to use the same font, or the parts would overlap or drift apart.
  auto part = [&](const std::string& text, const kes::Color& color) {
    const double width = font.sizeWithText(text).width;
    auto label = std::make_shared<kes::Label>(kes::Rect{x, 69, width, 16});
    label->setFont(font);
    label->setTextColor(color);
    label->setBackgroundColor(kes::Color::clearColor());
    label->setText(text);
    addSubview(label);
    x += width;
    return label;
  };
  uinfoLabel = part("更新至", rgb(133, 133, 133));
  uinfoLabelDit = part(number, rgb(242, 101, 34));
  uinfoLabelEnd = part("集", rgb(133, 133, 133));
}

// The order matters: makePager adds to scrollsView, createButtonViews reads the texts from
// createButtonTextArray and fills both pagers, and the page control needs the resulting count.
// type has to be 1 or 2; with another value both pagers would start hidden.
void ChooseCollectView::createSubViews() {
  std::weak_ptr<kes::View> self = weak_from_this();
  watchTabBtn = makeTab({0, 0, 327, 50}, "观看");
  watchTabBtn->addTarget(self, kes::ControlEventTouchUpInside, [this](kes::Control&) { pressWathBtnUpInside(); });
  downloadTabBtn = makeTab({327, 0, 327, 50}, "下载");
  downloadTabBtn->addTarget(self, kes::ControlEventTouchUpInside, [this](kes::Control&) { pressDownBtnUpInside(); });
  titleBottomLine = line({0, 50, 654, 3});
  addSubview(titleBottomLine);
  if (hasUinfo()) createUinfoLabels();
  titleHorizLine = line({327, 15, 1, 20});
  addSubview(titleHorizLine);

  scrollsView = std::make_shared<kes::View>(scrollsViewFrame(getIsVariety(), hasUinfo()));
  scrollsView->setClipsToBounds(true);
  scrollsView->setBackgroundColor(kes::Color::clearColor());
  addSubview(scrollsView);
  watchScrollView = makePager(type == 1);
  downloadScrollView = makePager(type == 2);

  createButtonTextArray();
  pageCountSum = createButtonViews();

  pageControlEx = std::make_shared<KesSliderPageControl>(kes::Point{kPanelWidth / 2, kPanelHeight - 25});
  pageControlEx->setNumberOfPages(static_cast<int>(pageCountSum));
  pageControlEx->setCurrentPage(0, false);
  pageControlEx->addTarget(self, kes::ControlEventTouchUpInside, [this](kes::Control&) { pageControlExDrag(); });
  addSubview(pageControlEx);

  moveNewLayoutUp();
  triangle = std::make_shared<kes::ImageView>(type == 1 ? kes::Rect{0, 44, 327, 9} : kes::Rect{327, 44, 327, 9});
  triangle->setImage(kes::Image::imageNamed("episode_listing_pressed.png"));
  addSubview(triangle);
}

void ChooseCollectView::createButtonTextArray() {
  buttonTextArray.clear();
  for (const auto& task : datas) {
    // A null task still adds an empty text, which keeps the texts and datas at the same length and
    // index.
    buttonTextArray.push_back(getNum(task ? task->taskname : ""));
  }
}

unsigned ChooseCollectView::createButtonViews() {
  // Has to be set before the pages are built, as the split divides by it and addPage hands it to
  // each page.
  btnCount = getIsVariety() ? kVarietyButtons : kButtons;
  const unsigned pages = createButtonViews(*watchScrollView, 1);
  // Works on the same texts and page size as the call before, so its page count is the same and
  // can be ignored.
  createButtonViews(*downloadScrollView, 2);
  return pages;
}

// position is the place in the pager, pageNumber the page whose titles it shows. They differ for
// the end copies: with three pages, the copy at position 0 carries number 3. The page's fields are
// filled before showButtons is called.
void ChooseCollectView::addPage(kes::ScrollView& pager, int showType, size_t position,
                                const std::vector<std::string>& titles, unsigned pageNumber) {
  auto page = std::make_shared<ChooseCollectButtonView>(
      kes::Rect{kPageWidth * static_cast<double>(position), 0, kPageWidth, pagerHeight()}, titles, channel);
  page->page = pageNumber;
  page->setBackgroundColor(kes::Color::clearColor());
  page->datas = datas;
  page->buttonMaxCount = static_cast<unsigned>(btnCount);
  page->mediaViewDelegate = mediaViewDelegate;
  page->showType = showType;
  page->showButtons();
  pager.addSubview(page);
  (showType == 1 ? watchPages_ : downloadPages_).push_back(page);
}

unsigned ChooseCollectView::createButtonViews(kes::ScrollView& pager, int showType) {
  buttonViewTitleArray.clear();
  const size_t n = buttonTextArray.size();
  const size_t perPage = static_cast<size_t>(btnCount);
  std::vector<std::string> current;
  // Counting from 1 makes a full page end where j divides evenly. With 43 texts at 42 a page, j =
  // 42 closes page 1 (42 / 42) and j = 43, the last, closes page 2 (43 / 42 + 1).
  for (size_t j = 1; j <= n; ++j) {
    current.push_back(buttonTextArray[j - 1]);
    if (j % perPage != 0 && j != n) continue;
    const unsigned number = static_cast<unsigned>(j % perPage == 0 ? j / perPage : j / perPage + 1);
    buttonViewTitleArray.push_back(current);
    addPage(pager, showType, number, current, number);
    pager.setContentSize({pager.contentSize().width + kPageWidth, pager.contentSize().height});
    current.clear();
  }
  const unsigned pages = static_cast<unsigned>(buttonViewTitleArray.size());
  // The copies are appended after the real pages, so pagesOf lists pages 1 to N first, then the
  // copy of the last and that of the first.
  if (pages >= 2) {
    addPage(pager, showType, 0, buttonViewTitleArray.back(), pages);
    addPage(pager, showType, pages + 1, buttonViewTitleArray.front(), 1);
  } else {
    // With one page or none there is nothing to wrap. The single page moves from position 1 to the
    // origin, and the content shrinks to one page width.
    for (const auto& page : pagesOf(showType)) page->setFrame({0, 0, kPanelWidth, kPanelHeight});
    pager.setContentSize({kPageWidth, pager.contentSize().height});
    pager.setContentOffset({0, 0}, false);
  }
  return pages;
}

void ChooseCollectView::moveNewLayoutUp() {
  maskView = std::make_shared<kes::View>(bounds());
  maskView->setBackgroundColor(kes::Color::clearColor());
  addSubview(maskView);
  std::weak_ptr<kes::View> weakSelf = weak_from_this();
  // The completion holds the view weakly, since the view may be gone before the slide ends, and
  // checks maskView because it may already be cleared.
  kes::View::animate(kSlideSeconds, [this] { setFrame(shownFrame()); }, [weakSelf](bool) {
    auto self = std::static_pointer_cast<ChooseCollectView>(weakSelf.lock());
    if (!self || !self->maskView) return;
    self->maskView->removeFromSuperview();
    self->maskView.reset();
  });
}

void ChooseCollectView::moveNewLayoutDown() {
  std::weak_ptr<kes::View> weakSelf = weak_from_this();
  kes::View::animate(kSlideSeconds, [this] { setFrame(hiddenFrame()); }, [weakSelf](bool) {
    // The panel leaves its superview only after the slide, or the movement would not be seen.
    if (auto self = weakSelf.lock()) self->removeFromSuperview();
  });
}

void ChooseCollectView::showTab(int showType) {
  const bool watch = showType == 1;
  kes::View::animate(kSlideSeconds, [this, watch] { triangle->setFrame({watch ? 0.0 : 327.0, 44, 327, 9}); }, nullptr);
  titleHorizLine->setHidden(false);
  watchScrollView->setHidden(!watch);
  downloadScrollView->setHidden(watch);
  // The tabs share one page control while each pager keeps its own offset, so the control is read
  // again from the pager now shown.
  updatePageControl(watch ? *watchScrollView : *downloadScrollView);
}

void ChooseCollectView::pressWathBtnUpInside() { showTab(1); }

void ChooseCollectView::pressDownBtnUpInside() { showTab(2); }

// Handles the wrap. With three pages, x = 0 is the copy of the last page and jumps to 3 * 654 =
// 1962, while x = 2616 is the copy of the first and jumps to 654. The jump is not animated, as
// both places show the same titles. A single page lies at 0 and stays there.
void ChooseCollectView::updatePageControl(kes::ScrollView& pager) {
  const double x = pager.contentOffset().x;
  const unsigned pages = pageCountSum;
  if (x < kPageWidth) {
    pageControlEx->setCurrentPage(static_cast<int>(pages));
    pager.setContentOffset({pages == 1 ? 0.0 : kPageWidth * pages, 0}, false);
  } else if (x > kPageWidth * pages) {
    pageControlEx->setCurrentPage(0);
    pager.setContentOffset({kPageWidth, 0}, false);
  } else {
    updatePageControlWithBody(pager);
  }
}

void ChooseCollectView::updatePageControlWithBody(kes::ScrollView& pager) {
  pageControlEx->setCurrentPage(static_cast<int>(std::floor(pager.contentOffset().x / kPageWidth)));
}

// page counts positions in the pager, so with two or more pages 1 is the first real page.
void ChooseCollectView::updateScrollViewOffSet(int page) {
  kes::ScrollView* visible = !downloadScrollView->isHidden() ? downloadScrollView.get()
                             : !watchScrollView->isHidden()  ? watchScrollView.get()
                                                             : nullptr;
  if (!visible) {
    kes::Log::format("Error occurs at: %s %d", "-[ChooseCollectView updateScrollViewOffSet:]", __LINE__);
    return;
  }
  visible->setContentOffset({kPageWidth * page, 0}, false);
}

void ChooseCollectView::pageControlExDrag() { updateScrollViewOffSet(pageControlEx->currentPage()); }

void ChooseCollectView::scrollViewWillBeginDecelerating(kes::ScrollView& scrollView) {
  moveBegainPoint = scrollView.contentOffset();
  updatePageControlWithBody(scrollView);
}

// The wrap waits until the pager has come to rest. The stored start point serves only the log
// text.
void ChooseCollectView::scrollViewDidEndDecelerating(kes::ScrollView& scrollView) {
  kes::Log::line(scrollView.contentOffset().x > moveBegainPoint.x ? "moving left" : "moving right");
  updatePageControl(scrollView);
}
