/*
 * Lays out one cell for each screen page when the view loads, then fills the shown page and its
 * two neighbours from the records received so far. When the shown page has no comments at hand it
 * asks for the request page that holds them; the reply is stored, and a posted reload fills the
 * cells. answered_ and asking_ steer this: the first stops repeat requests, the second names the
 * single request in flight. The title's id, total and first comments must be set before
 * viewDidLoad, which fixes the number of pages and shows the first ones.
 */
#include "Classes/UI/MediaPage/CommentViewController.h"

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/Common/KesSliderPageControl.h"
#include "Classes/UI/MediaPage/CommentDistribute.h"
#include "Classes/UI/MediaPage/CommentEntity.h"
#include "Classes/UI/MediaPage/CommentPageCell.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollView.h"

namespace {
constexpr double kPageWidth = 1024;
kes::Color grey(double level) { return {level / 255, level / 255, level / 255, 1}; }
}  // namespace

CommentViewController::CommentViewController() : commentDistribute(std::make_shared<CommentDistribute>()) {}

CommentViewController::~CommentViewController() {
  // The delegate is dropped before cancelling, so nothing the cancel reports can reach a screen
  // that is being destroyed.
  commentDistribute->reloadDelegate.reset();
  commentDistribute->cancelAllRequest();
}

void CommentViewController::addCommentData(const std::shared_ptr<CommentEntity>& comments) {
  if (!comments) return;
  commentEntityArray.push_back(comments);
  // Marking the record's own request page as answered keeps the screen from fetching again what it
  // was handed.
  answered_.insert(comments->currentPage);
}

int CommentViewController::getPageCount(int total) {
  // 28 comments give (28 + 13) / 14 = 2 pages, 29 give 42 / 14 = 3.
  return total <= 0 ? 0 : (total + kCommentsPerPage - 1) / kCommentsPerPage;
}

std::vector<std::shared_ptr<CommentContentEntity>> CommentViewController::getCommentsByPage_Inner(
    const CommentEntity& entity, int page) {
  const long n = static_cast<long>(entity.contentArray.size());
  const long start = static_cast<long>(kCommentsPerPage) * page;
  // Both ranges are positions in the whole comment list, with end one past the last. A record of
  // request page 2 with 20 comments covers 28 to 47: screen page 2 starts at 28 and gets 14,
  // screen page 3 starts at 42 and gets 48 - 42 = 6, and screen page 1 starts at 14, before the
  // record, and gets none.
  const long first = static_cast<long>(kRequestPageSize) * (entity.currentPage - 1);
  const long end = first + n;
  if (start < first || end < start) return {};
  const long count = start + kCommentsPerPage < end ? kCommentsPerPage : end - start;
  if (count <= 0) return {};
  auto from = entity.contentArray.begin() + (start - first);
  return {from, from + count};
}

std::vector<std::shared_ptr<CommentContentEntity>> CommentViewController::findComments(int page) const {
  // The first record with any comment for the page wins; slices of several records are not joined.
  for (const auto& entity : commentEntityArray) {
    if (!entity) continue;
    auto slice = getCommentsByPage_Inner(*entity, page);
    if (!slice.empty()) return slice;
  }
  return {};
}

std::vector<std::shared_ptr<CommentContentEntity>> CommentViewController::getCommentsByPage(int page) {
  auto found = findComments(page);
  if (found.empty()) loadDataWithOutPageNum(page);
  return found;
}

bool CommentViewController::loadDataWithOutPageNum(int page) {
  if (mediaId.empty()) return false;
  const int requestPage = requestPageOf(page);
  // A request page that was answered or is already in flight is not asked for again, so reloading
  // the same page repeatedly costs nothing.
  if (answered_.count(requestPage) || asking_ == requestPage) return false;
  // One request runs at a time. The request page given up here was not added to answered_, so it
  // can be asked for again when its page is shown.
  commentDistribute->cancelAllRequest();
  asking_ = requestPage;
  return commentDistribute->loadCommentsMeida(mediaId, requestPage, kRequestPageSize);
}

void CommentViewController::viewDidLoad() {
  MediaSubScreenViewController::viewDidLoad();
  // shared_from_this needs a shared_ptr that already owns the screen, so this cannot move to the
  // constructor.
  commentDistribute->reloadDelegate = std::dynamic_pointer_cast<UIReloadDataDelegate>(shared_from_this());
  view()->setBackgroundColor(grey(238));
  auto title = std::make_shared<kes::Label>(titleFrame());
  title->setText("精彩点评");
  title->setFont(kes::Font::fontWithName("HelveticaNeue-Bold", 18));
  title->setTextColor(kes::Color::blackColor());
  title->setBackgroundColor(kes::Color::clearColor());
  view()->addSubview(title);

  const int pages = getPageCount(num);
  tableView = std::make_shared<kes::ScrollView>(scrollViewFrame());
  tableView->setBackgroundColor(grey(238));
  tableView->setPagingEnabled(true);
  tableView->setShowsHorizontalScrollIndicator(false);
  tableView->setShowsVerticalScrollIndicator(false);
  tableView->setContentSize({kPageWidth * pages, scrollViewFrame().height()});
  tableView->setDelegate(std::dynamic_pointer_cast<kes::ScrollViewDelegate>(shared_from_this()));
  for (int p = 0; p < pages; ++p) {
    auto cell = std::make_shared<CommentPageCell>(kes::Rect{kPageWidth * p, 0, kPageWidth, scrollViewFrame().height()});
    cell->resetPageCell();
    tableView->addSubview(cell);
    pageCells.push_back(cell);
  }
  view()->addSubview(tableView);

  pageControl = std::make_shared<KesSliderPageControl>(kes::Point{512, 746});
  pageControl->setNumberOfPages(pages);
  pageControl->setCurrentPage(1, false);
  // A weak pointer keeps the page control, which the screen owns, from keeping the screen alive in
  // turn.
  std::weak_ptr<kes::ViewController> weakSelf = shared_from_this();
  pageControl->addTarget(weakSelf, kes::ControlEventValueChanged, [weakSelf](kes::Control&) {
    if (auto screen = std::static_pointer_cast<CommentViewController>(weakSelf.lock())) screen->onPageChanged();
  });
  view()->addSubview(pageControl);
  reloadPages();
}

int CommentViewController::currentPage() const {
  // Adding half a page rounds to the nearest one: offset 1500 gives page 1, 1540 gives page 2.
  // Before the scroll view exists the answer is 0.
  return tableView ? static_cast<int>((tableView->contentOffset().x + kPageWidth / 2) / kPageWidth) : 0;
}

// A page with its comments at hand shows them; the shown page asks for its
// request page; a page whose request page was answered without them, or any
// page without network, shows empty.
void CommentViewController::showPage(int page) {
  // reloadPages passes -1 or one past the end when the first or last page is shown.
  if (page < 0 || page >= static_cast<int>(pageCells.size())) return;
  auto& cell = *pageCells[static_cast<size_t>(page)];
  auto found = findComments(page);
  const bool answered = answered_.count(requestPageOf(page)) > 0;
  if (!found.empty() || answered || !CurrentNetType::netWorkAccessable()) {
    cell.setValuesWithData(found);
    return;
  }
  // A cell that is already spinning is left as it is, so reloads do not start its wait afresh.
  if (!cell.isLoading()) cell.resetPageCell();
  if (page == currentPage()) loadDataWithOutPageNum(page);
}

void CommentViewController::reloadPages() {
  const int shown = currentPage();
  for (int p : {shown, shown - 1, shown + 1}) showPage(p);
}

void CommentViewController::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  if (!entity || entity->dataType != static_cast<int>(CommentDistribute::kCommentsType)) return;
  if (entity->returnType == 2) return;
  const int asked = asking_;
  // Cleared on failure too, but without an entry in answered_, so showing the page again may
  // retry.
  asking_ = 0;
  if (entity->returnType == 1) {
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::ConnectionFailed);
    return;
  }
  // Done even when no record came with the reply; otherwise the reload below would ask for the
  // same page again.
  if (asked) answered_.insert(asked);
  if (commentDistribute->commentEntity) commentEntityArray.push_back(commentDistribute->commentEntity);
  std::weak_ptr<kes::ViewController> weakSelf = shared_from_this();
  // Posted instead of called, so cells are refilled and a new request is started only after this
  // callback has returned. The weak pointer makes it a no-op if the screen has gone by then.
  kes::RunLoop::main().post([weakSelf] {
    if (auto screen = std::static_pointer_cast<CommentViewController>(weakSelf.lock())) screen->reloadPages();
  });
}

void CommentViewController::scrollViewDidScroll(kes::ScrollView& scrollView) {
  // This scroll comes from onPageChanged, where the page control already shows its target, so the
  // notice is used up without setting the control again.
  if (pageControlIsLoading) {
    pageControlIsLoading = false;
    return;
  }
  // The page control counts from 1, the cells from 0.
  pageControl->setCurrentPage(static_cast<int>((scrollView.contentOffset().x + 512) / kPageWidth) + 1);
}

void CommentViewController::scrollViewDidEndDecelerating(kes::ScrollView&) {
  if (!CurrentNetType::netWorkAccessable()) KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoNetwork);
  // Loading waits for the swipe to settle, so pages merely passed over do not each cancel the
  // request before them.
  reloadPages();
}

void CommentViewController::onPageChanged() {
  const int row = pageControl->currentPage() - 1;
  if (row < 0 || row >= static_cast<int>(pageCells.size())) return;
  pageControlIsLoading = true;
  // The jump is not animated, because reloadPages reads the shown page from the content offset and
  // must find the new one.
  tableView->setContentOffset({kPageWidth * row, 0}, false);
  reloadPages();
}
