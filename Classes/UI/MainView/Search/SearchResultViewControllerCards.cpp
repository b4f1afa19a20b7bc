// The results page's pages and cards, and the zoom from a tapped card into
// the title's detail page and back.
#include <cstdlib>
#include <optional>

#include "Classes/UI/MainView/CardZoomViews.h"
#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/Model/SearchResultItemEntity.h"
#include "Classes/UI/MainView/Model/SearchResultsEntity.h"
#include "Classes/UI/MainView/Search/SearchResultItemView.h"
#include "Classes/UI/MainView/Search/SearchResultView.h"
#include "Classes/UI/MainView/Search/SearchResultViewController.h"
#include "Classes/UI/MediaPage/MediaPageViewController.h"
#include "Classes/Utility/CommonApi.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TableViewCell.h"

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
constexpr const char* kVariety = "综艺";
constexpr kes::Point kSnapshotCorner{20, 63};

bool hasElements(const kes::Json& list) { return list.is_array() && !list.empty(); }

// The first of the other names, when there is one and it is a text.
std::optional<std::string> firstOtherName(const kes::Json& oname) {
  // An empty text still counts as present here; createSRItemViewBySRItemData tells it apart from a
  // missing one.
  if (!hasElements(oname) || !oname[0].is_string()) return std::nullopt;
  return oname[0].get<std::string>();
}

std::shared_ptr<kes::Label> lineLabel(const std::string& text) {
  auto label = std::make_shared<kes::Label>();
  label->setText(text);
  return label;
}

std::shared_ptr<kes::ViewController> mainScreen() {
  return std::dynamic_pointer_cast<kes::ViewController>(MenuManager::sharedInstance()->mainViewController.lock());
}

}  // namespace

// ---- pages ----

void SearchResultViewController::createSRViewOrDefaultView(kes::TableViewCell& cell, int row, bool ifLastPage) {
  // A reused cell still holds its last page. The loop walks a copy because removing a child
  // changes the list.
  for (const auto& child : std::vector(cell.contentView().subviews())) child->removeFromSuperview();
  // Rows count from 0 and the keys from "1", so row 2 looks up "3"; a page not fetched yet goes on
  // as null and gets placeholders.
  const auto fetched = resultData.find(std::to_string(row + 1));
  auto page = createSRViewBySRData(fetched != resultData.end() ? fetched->second : nullptr, ifLastPage,
                                   lastPageItemCount());
  page->setBackgroundColor(kes::Color::clearColor());
  createItemView(cell, page);
}

std::shared_ptr<SearchResultView> SearchResultViewController::createSRViewBySRData(
    const std::shared_ptr<SearchResultsEntity>& data, bool ifLastPage, int lastItemNum) {
  auto page = std::make_shared<SearchResultView>(kes::Rect(0, 0, 1024, 677));
  if (!data || data->lists.empty()) {
    // With 20 results the last page shows 2 placeholders, an earlier page 6. With 18 the remainder
    // is 0, so the last page shows 6 too.
    const int placeholders = ifLastPage && lastItemNum != 0 ? lastItemNum : kPageSize;
    for (int i = 0; i < placeholders; ++i) page->addItemView(createSRItemViewBySRItemData(nullptr));
  } else {
    for (const auto& item : data->lists)
      if (item) page->addItemView(createSRItemViewBySRItemData(item.get()));
  }
  page->layout();
  page->reAddAll();
  return page;
}

// The page stands upright in its row of the turned table and covers it.
void SearchResultViewController::createItemView(kes::TableViewCell& cell, const std::shared_ptr<SearchResultView>& page) {
  page->setTransform(getTransform(page->frame()));
  cell.contentView().addSubview(page);
}

// A quarter turn back, shifted so that a page of the table's size lands on
// its row (the row is the page turned: 677 across, 1024 along).
kes::AffineTransform SearchResultViewController::getTransform(const kes::Rect& rect) {
  // For 1024 x 677 both shifts are 173.5. The shift comes first and the turn then maps (173.5,
  // 173.5) to (-173.5, 173.5), which takes the page's centre from (512, 338.5) to (338.5, 512),
  // the centre of the 677 x 1024 row. Swapping the two arguments would send it elsewhere.
  const double w = rect.width(), h = rect.height();
  return kes::AffineTransform::concat(kes::AffineTransform::makeTranslation((w - h) / 2, (w + h) / 2 - h),
                                      kes::AffineTransform::makeRotation(kQuarterTurn));
}

// ---- cards ----

std::string SearchResultViewController::SpellArrayString(const kes::Json& list, size_t maxCount) {
  if (!hasElements(list)) return "暂无";
  std::string joined;
  // Four names with a limit of 3 give "a/b/c". An element that is no text goes in as its JSON
  // form, since get<std::string>() would throw on it.
  for (size_t i = 0; i < list.size() && i < maxCount; ++i) {
    if (i > 0) joined += "/";
    joined += list[i].is_string() ? list[i].get<std::string>() : list[i].dump();
  }
  return joined;
}

// A score above 10 shows as 9.9, one whose whole part is below 0 as 9.0.
std::string SearchResultViewController::scoreText(const std::string& karma) {
  // strtod gives 0 for text that is no number, so such a score comes back as it was. "10" also
  // passes unchanged, "10.5" becomes "9.9", "-1.2" becomes "9.0", and "-0.5" passes because its
  // whole part is 0.
  const double value = std::strtod(karma.c_str(), nullptr);
  if (value > 10) return "9.9";
  if (static_cast<long>(value) < 0) return "9.0";
  return karma;
}

std::shared_ptr<SearchResultItemView> SearchResultViewController::createSRItemViewBySRItemData(
    const SearchResultItemEntity* item) {
  auto card = SearchResultItemView::create({0, 0, 488, 208});
  if (item && !item->mid.empty()) card->mid = item->mid;
  card->pic = std::make_shared<kes::RemoteImageView>(kes::Image::imageNamed("placeholder-sr"));
  if (item) card->pic->setImageURL(item->picture);
  if (item && !item->cname.empty()) {
    const std::optional<std::string> otherName = firstOtherName(item->oname);
    // When the search matched the first other name, the two swap places: searching B for a title A
    // also called B shows B as the name and A on the other-name line.
    const bool namedByOtherName = otherName && *otherName == searchKey;
    card->name = lineLabel(namedByOtherName ? *otherName : item->cname);
    card->score = lineLabel(scoreText(item->karma));
    if (!(otherName && otherName->empty())) {
      std::string other;   // empty without other names: the line takes no room
      if (namedByOtherName) other = "又名 : " + item->cname;
      else if (hasElements(item->oname)) other = "又名 : " + otherName.value_or("");
      card->othername = lineLabel(other);
    }
    if (item->mtype == kVariety) {
      card->compere = lineLabel("主持人 : " + SpellArrayString(item->compere, 3));
    } else {
      card->director = lineLabel("导演 : " + SpellArrayString(item->director, 3));
      card->actor = lineLabel("演员 : " + SpellArrayString(item->lactor, 4));
    }
    card->type = lineLabel("类型 : " + SpellArrayString(item->cates, 3));
    card->reldata = lineLabel(item->year.empty() ? "上映 : 暂无" : "上映 : " + item->year);
  }
  // Taps on the card come back to this page through itemSRpressed.
  card->srViewPressedDelegate = std::static_pointer_cast<ItemViewPressedDelegate>(weakSelf().lock());
  card->layout();
  card->reAddAll();
  return card;
}

// ---- the zoom ----

void SearchResultViewController::itemSRpressed(SearchResultItemView& card) {
  // Taps are shut out until the zoom ends, so a double tap can't push two detail pages.
  if (!itemCanBeClicked) return;
  itemCanBeClicked = false;
  AnimatePicAndFrameBiggerToLeftTopItemView(card);
}

void SearchResultViewController::AnimatePicAndFrameBiggerToLeftTopItemView(SearchResultItemView& card) {
  const std::shared_ptr<kes::View>& host = view();
  auto tapped = std::static_pointer_cast<SearchResultItemView>(card.shared_from_this());
  // The card sits in a page turned inside a turned table, so its frame has to be converted to the
  // coordinates of the controller's view for the zoom.
  const kes::Rect rect = card.superview() ? card.superview()->convertRectToView(card.frame(), host.get()) : card.frame();
  const kes::Size size = aniItemImage.size();
  // The card's corner with the recorded picture's size; the way back zooms to this rect.
  aniImageRect = {rect.x(), rect.y(), size.width, size.height};
  aniItemRect = rect;
  aniDesView = host;

  std::weak_ptr<SearchResultViewController> self = weakSelf();
  // Holding tapped keeps the card alive if the table drops it during the zoom; the page itself is
  // only watched.
  CardZoomViews::zoomIntoPage(host, rect, aniItemImage, kSnapshotCorner, kZoomSeconds, [self, tapped] {
    auto page = self.lock();
    if (!page) return;
    page->itemCanBeClicked = true;
    page->completedAnimatePicAndFrame(tapped);
  });
}

void SearchResultViewController::completedAnimatePicAndFrame(const std::shared_ptr<SearchResultItemView>& card) {
  auto detail = std::make_shared<MediaPageViewController>();
  detail->setMediaName(card->name ? card->name->text() : "");
  detail->setMediaId(card->mid.value_or(""));
  detail->setDelegate(std::static_pointer_cast<SearchResultViewController>(shared_from_this()));
  if (auto main = mainScreen())
    if (kes::NavigationController* navigation = main->navigationController()) navigation->pushViewController(detail, false);
}

void SearchResultViewController::didMediaPageViewControllerBackBtnClicked(MediaPageViewController& page) {
  if (kes::NavigationController* navigation = page.navigationController()) navigation->popViewControllerAnimated(false);
  auto host = aniDesView.lock();
  // With no picture or host there is nothing to zoom, so the pop alone ends the visit.
  if (aniItemImage.isNull() || !host) {
    clearAniVariety();
    return;
  }
  const kes::Rect image = aniImageRect;
  kes::Log::format("%f, %f, %f, %f", image.x(), image.y(), image.width(), image.height());

  std::weak_ptr<SearchResultViewController> self = weakSelf();
  // The first rect is the card's picture moved in by 3 points and 2 smaller, the second lies 1
  // point below it at full size: from (20, 100, 486, 211) come (23, 103, 484, 209) and (20, 101,
  // 486, 211).
  CardZoomViews::zoomBackToCard(host, aniItemImage, kSnapshotCorner,
                                {image.x() + 3, image.y() + 3, image.width() - 2, image.height() - 2},
                                {image.x(), image.y() + 1, image.width(), image.height()}, kZoomSeconds, [self] {
                                  if (auto results = self.lock()) results->clearAniVariety();
                                });
}

void SearchResultViewController::clearAniVariety() {
  aniItemRect = aniImageRect = kes::Rect();
  aniItemImage = kes::Image();
  // Until the next tap sets a host again, a further back click pops without a zoom.
  aniDesView.reset();
}
