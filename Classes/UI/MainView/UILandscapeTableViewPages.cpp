// The page and card builders of the channel table: the four page layouts
// filled from what the distributors hold, blank pages while loading, and
// the no-result page. Every page ends turned upright for its rotated row.
#include <algorithm>
#include <cstdlib>

#include "Classes/UI/MainView/Cards/BigItemView.h"
#include "Classes/UI/MainView/Cards/EntertainmentTypeView.h"
#include "Classes/UI/MainView/Cards/MiddleItemView.h"
#include "Classes/UI/MainView/Cards/SmallItemView.h"
#include "Classes/UI/MainView/Model/ListPageSportTypeDistribute.h"
#include "Classes/UI/MainView/Model/ListPageSportTypeEntity.h"
#include "Classes/UI/MainView/Model/ListPageSportTypeMediaEntity.h"
#include "Classes/UI/MainView/Model/ListPageTVTypeDistribute.h"
#include "Classes/UI/MainView/Model/ListPageTVTypeEntity.h"
#include "Classes/UI/MainView/Model/ListPageTVTypeMediaEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageChannelEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageChannelObj.h"
#include "Classes/UI/MainView/Model/SelectivePageDistribute.h"
#include "Classes/UI/MainView/Model/SelectivePageEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageMixMediaEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageSportTypeEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageTVTypeEntity.h"
#include "Classes/UI/MainView/PageView.h"
#include "Classes/UI/MainView/SelectivePageUIInfoConfig.h"
#include "Classes/UI/MainView/UILandscapeTableView.h"
#include "Classes/UI/MainView/Utility_SharedBehavior.h"
#include "Classes/Utility/CommonApi.h"

namespace {

// Goes with the "pagesize" of "15" that the main screen puts in its filter requests and with the
// two fifteen-card layouts below. If one of them changes alone, blank pages hold a different
// number of cards from the filled pages that replace them.
constexpr int kCardsPerListPage = 15;

// Walks a section's items with a position counter: position 0 becomes a big
// card, every other position a middle card; an item of another record class
// is skipped but still takes its position.
template <typename Item, typename BigCard, typename MiddleCard, typename FillBig, typename FillMiddle>
void addSectionCards(PageView& page, const SelectivePageChannelObj& section, FillBig fillBig, FillMiddle fillMiddle) {
  // A section without a channel entity adds no cards. The title is written before that return, so
  // the page ends with an empty title instead of one it may have held before.
  auto channel = section.getChannelEntity();
  page.pageTitle = channel ? channel->pageTitle : "";
  if (!channel) return;
  for (size_t position = 0; position < channel->mediaList.size(); ++position) {
    // A null entry fails the cast like a record of another class does. If record 0 is skipped this
    // way, the page gets no big card at all: record 1 still becomes a middle card, because the
    // choice goes by position and not by cards added so far.
    const auto* item = dynamic_cast<const Item*>(channel->mediaList[position].get());
    if (!item) continue;
    if (position == 0) {
      auto card = std::make_shared<BigCard>();
      fillBig(*card, *item);
      page.addItemView(card);
    } else {
      auto card = std::make_shared<MiddleCard>();
      fillMiddle(*card, *item);
      page.addItemView(card);
    }
  }
}

}  // namespace

// Last step of the page builders, run once the cards and layoutType are in place. The matrix is
// worked out from the frame as it stands after createPageView and before the transform is applied,
// so a new step that resizes the page belongs ahead of this call.
void UILandscapeTableView::finishPage(PageView& page) {
  page.createPageView();
  page.setTransform(getRotateMatrix(page.frame()));
}

// ---- highlights ----

void UILandscapeTableView::createSelectivePageView(PageView& page, int PageNum) {
  // PageNum is an index from 0 here: with 7 sections, 0 to 6 reach the data and 7 gives the blank
  // page. Missing data, a number out of range and a null section all fall through to the same
  // blank page.
  auto data = selectivePageDistribut->getCurrentSelectiveChannelData();
  if (data && PageNum >= 0 && static_cast<size_t>(PageNum) < data->dataLists.size()) {
    if (const auto& section = data->dataLists[PageNum]) {
      createPageViewByPageType(*section, page);
      return;
    }
  }
  createSelectivePageBlankView(page);
}

void UILandscapeTableView::createSelectivePageBlankView(PageView& page) {
  page.layoutType = "OneBigSevenMidView";
  auto big = std::make_shared<BigItemView>();
  big->createBlankView();
  page.addItemView(big);
  // Starts at 1 because the big card above already fills position 0, so big and middle cards
  // together come to kHighlightPositions. Blank cards are not passed to connectTap, as the filled
  // ones are.
  for (size_t i = 1; i < PageView::kHighlightPositions; ++i) {
    auto middle = std::make_shared<MiddleItemView>();
    middle->createBlankView();
    page.addItemView(middle);
  }
  finishPage(page);
}

void UILandscapeTableView::createPageViewByPageType(const SelectivePageChannelObj& section, PageView& page) {
  // Picks both the layout and the record class the section's items are cast to, so the two must be
  // changed together. layoutType is set before the builder is called because the builder ends in
  // finishPage. The key here is "ent", while the main screen names its channel "entertainments".
  const std::string& type = section.typeTitle;
  if (type == "index") {
    page.layoutType = "OneBigSevenMidView";
    createSelectiveMixMediaPage(page, section);
  } else if (type == "movie" || type == "tv" || type == "variety" || type == "cartoon") {
    page.layoutType = "OneBigSevenMidView";
    createSelectiveTVTypeMediaPage(page, section);
  } else if (type == "sport" || type == "ent") {
    page.layoutType = "OneBigSevenMidEntView";
    createSelectiveSportTypeMediaPage(page, section);
  }
}

void UILandscapeTableView::createSelectiveMixMediaPage(PageView& page, const SelectivePageChannelObj& section) {
  // The first template argument is the record class that is accepted, the next two are the card
  // classes for position 0 and for the rest. The lambdas bind this builder's own fill methods,
  // which also connect the tap.
  addSectionCards<SelectivePageMixMediaEntity, BigItemView, MiddleItemView>(
      page, section, [this](BigItemView& c, const SelectivePageMixMediaEntity& i) { createSelectiveBigItemView(c, i); },
      [this](MiddleItemView& c, const SelectivePageMixMediaEntity& i) { createSelectiveMiddleItemView(c, i); });
  finishPage(page);
}

void UILandscapeTableView::createSelectiveTVTypeMediaPage(PageView& page, const SelectivePageChannelObj& section) {
  addSectionCards<SelectivePageTVTypeEntity, BigItemView, MiddleItemView>(
      page, section, [this](BigItemView& c, const SelectivePageTVTypeEntity& i) { createTVBigItemView(c, i); },
      [this](MiddleItemView& c, const SelectivePageTVTypeEntity& i) { createTVMiddleItemView(c, i); });
  finishPage(page);
}

void UILandscapeTableView::createSelectiveSportTypeMediaPage(PageView& page, const SelectivePageChannelObj& section) {
  // Both positions use the same card class here. What sets the big card apart is the style name
  // its fill method passes, "EntertainmentSelectiveChannelBig" against
  // "EntertainmentSelectiveChannelMiddle".
  addSectionCards<SelectivePageSportTypeEntity, EntertainmentTypeView, EntertainmentTypeView>(
      page, section,
      [this](EntertainmentTypeView& c, const SelectivePageSportTypeEntity& i) { createEntBigItemView(c, i); },
      [this](EntertainmentTypeView& c, const SelectivePageSportTypeEntity& i) { createEntMiddleItemView(c, i); });
  finishPage(page);
}

// ---- list pages ----

int UILandscapeTableView::blankCardCount(int PageNum, int pageSum, int itemSum) {
  // List pages count from 1, so PageNum equal to pageSum is the last page and takes the remainder.
  // With 32 items on 3 pages, pages 1 and 2 get 15 cards and page 3 gets 32 % 15 = 2. With 30
  // items on 2 pages the remainder is 0, which stands for a full last page, hence 15. A total of 0
  // is caught first, or it would also come out as 15.
  if (PageNum != pageSum) return kCardsPerListPage;
  if (itemSum == 0) return 0;
  const int rest = itemSum % kCardsPerListPage;
  return rest == 0 ? kCardsPerListPage : rest;
}

namespace {

// The held page of that number, or null.
template <typename Distribute>
auto heldPage(const Distribute& distribute, int PageNum) -> decltype(distribute.dataDic.begin()->second) {
  // Looks up with find, so asking for a page that is not held adds no empty entry. The return type
  // is the map's own pointer type, which lets callers test the result and use it in one condition.
  auto it = distribute.dataDic.find(PageNum);
  return it == distribute.dataDic.end() ? nullptr : it->second;
}

// Blank cards made by makeBlank, as many as the page will hold.
template <typename Distribute, typename MakeBlank>
void addBlankCards(PageView& page, int PageNum, const Distribute& distribute, MakeBlank makeBlank) {
  // The count comes from the distributor's current totals, so a blank last page already has the
  // number of cards its data should bring. A count of 0 leaves the page without cards, and the
  // caller still finishes it.
  const int count = UILandscapeTableView::blankCardCount(PageNum, distribute.getPageSum(), distribute.getItemSum());
  for (int i = 0; i < count; ++i) page.addItemView(makeBlank());
}

}  // namespace

void UILandscapeTableView::createListPageTVTypePageView(PageView& page, int PageNum) {
  // The distributor's held pages decide between data and blank cards. The same PageNum gives a
  // blank page before its data is held and a filled one when it is built again afterwards.
  if (auto held = heldPage(*listPageTVTypeDistribute, PageNum)) createListPageTVTypeViewByPageData(*held, page);
  else createListPageTVTypeBlankView(page, PageNum);
}

void UILandscapeTableView::createListPageTVTypeBlankView(PageView& page, int PageNum) {
  page.layoutType = "FifteenSmallView";
  addBlankCards(page, PageNum, *listPageTVTypeDistribute, [] {
    auto card = std::make_shared<SmallItemView>();
    card->createBlankView();
    return card;
  });
  finishPage(page);
}

void UILandscapeTableView::createListPageTVTypeViewByPageData(const ListPageTVTypeEntity& data, PageView& page) {
  const std::string& channel = data.mtype;
  // The bound is on the record's index, not on cards made, so a skipped record costs the page a
  // card. The sport builder below counts cards instead and moves on to the next record to fill the
  // gap.
  for (size_t i = 0; i < data.lists.size() && i < PageView::kListPositions; ++i) {
    const auto* item = dynamic_cast<const ListPageTVTypeMediaEntity*>(data.lists[i].get());
    if (!item) continue;
    auto card = std::make_shared<SmallItemView>();
    createListPageTVTypeItemView(*card, *item, channel);
    page.addItemView(card);
  }
  page.layoutType = "FifteenSmallView";
  finishPage(page);
}

void UILandscapeTableView::createListPageSportTypePageView(PageView& page, int PageNum) {
  if (auto held = heldPage(*listPageSportTypeDistribute, PageNum)) createListPageSportTypeViewByPageData(*held, page);
  else createListPageSportTypeBlankView(page, PageNum);
}

void UILandscapeTableView::createListPageSportTypeBlankView(PageView& page, int PageNum) {
  page.layoutType = "FifteenSmallEntertainmentView";
  addBlankCards(page, PageNum, *listPageSportTypeDistribute, [] {
    auto card = std::make_shared<EntertainmentTypeView>();
    // These cards have no createBlankView call; they go through createByMid like filled ones, with
    // the small style and empty fields. connectTap is left out, so a placeholder is not wired to
    // the table's tap handling.
    card->createByMid("", "EntertainmentSelectiveChannelSmall", "", "", "", "", "", "", "");
    return card;
  });
  finishPage(page);
}

void UILandscapeTableView::createListPageSportTypeViewByPageData(const ListPageSportTypeEntity& data,
                                                                  PageView& page) {
  // The records are raw JSON here, so their shape is checked while walking. Anything but an array
  // yields no cards, yet the page still gets its layout and its turn below.
  if (data.lists.is_array()) {
    size_t shown = 0;
    for (const auto& item : data.lists) {
      // Counts cards made, not records seen: an entry that is not an object is passed over without
      // using up a position.
      if (shown == PageView::kListPositions) break;
      if (!item.is_object()) continue;
      auto card = std::make_shared<EntertainmentTypeView>();
      createListPageSportTypeItemView(*card, item);
      page.addItemView(card);
      ++shown;
    }
  }
  page.layoutType = "FifteenSmallEntertainmentView";
  finishPage(page);
}

void UILandscapeTableView::createNoResultView(kes::View& view) {
  // The frame has to be set first because the shared builder centres its picture and label in the
  // view's bounds. The turn comes last, worked out from that same frame.
  view.setFrame(SelectivePageUIInfoConfig::getScrollViewtBound());
  Utility_SharedBehavior::createNoResultView(view);
  view.setTransform(getRotateMatrix(view.frame()));
}

// ---- cards ----

void UILandscapeTableView::createSelectiveBigItemView(HighlightItemView& card, const SelectivePageMixMediaEntity& item) {
  // Passes the record's own mtype, since an index section mixes kinds of media. The TV, movie and
  // sport builders leave that argument empty.
  card.createByMid(item.mid, "BigItemView", item.mtype, item.pic, item.name, item.vinf, item.tinf);
  connectTap(card);
}

void UILandscapeTableView::createSelectiveMiddleItemView(HighlightItemView& card,
                                                         const SelectivePageMixMediaEntity& item) {
  card.createByMid(item.mid, "MiddleItemView", item.mtype, item.pic, item.name, item.vinf, item.tinf);
  connectTap(card);
}

void UILandscapeTableView::createTVBigItemView(HighlightItemView& card, const SelectivePageTVTypeEntity& item) {
  card.createByMid(item.mid, "BigItemView", "", item.pic, item.name, item.vinf, item.tinf);
  connectTap(card);
}

void UILandscapeTableView::createTVMiddleItemView(HighlightItemView& card, const SelectivePageTVTypeEntity& item) {
  card.createByMid(item.mid, "MiddleItemView", "", item.pic, item.name, item.vinf, item.tinf);
  connectTap(card);
}

void UILandscapeTableView::createEntBigItemView(EntertainmentTypeView& card, const SelectivePageSportTypeEntity& item) {
  card.createByMid(item.mid, "EntertainmentSelectiveChannelBig", "", item.pic, item.name, item.vinf, item.tinf,
                   item.mpurl, item.purl);
  connectTap(card);
}

void UILandscapeTableView::createEntMiddleItemView(EntertainmentTypeView& card,
                                                   const SelectivePageSportTypeEntity& item) {
  card.createByMid(item.mid, "EntertainmentSelectiveChannelMiddle", "", item.pic, item.name, item.vinf, item.tinf,
                   item.mpurl, item.purl);
  connectTap(card);
}

void UILandscapeTableView::createListPageSportTypeItemView(EntertainmentTypeView& card, const kes::Json& item) {
  // Leaves the card unfilled and unconnected when the record is not an object. The page builder
  // above has already filtered these out, so this covers direct callers.
  if (!item.is_object()) return;
  auto text = [&](const char* key) { return kes::JsonValue::text(item, key); };
  card.createByMid(text("mid"), "EntertainmentSelectiveChannelSmall", "", text("pic"), text("name"), text("tinf"),
                   text("vinf"), text("mpurl"), text("purl"));
  connectTap(card);
}

void UILandscapeTableView::createListPageSportTypeItemView(EntertainmentTypeView& card,
                                                           const ListPageSportTypeMediaEntity& item) {
  // Same style and field order as the JSON overload above. A field added to one has to be added to
  // the other, or the same card differs by the form its record came in.
  card.createByMid(item.mid, "EntertainmentSelectiveChannelSmall", "", item.pic, item.name, item.tinf, item.vinf,
                   item.mpurl, item.purl);
  connectTap(card);
}

void UILandscapeTableView::createListPageTVTypeItemView(SmallItemView& card, const ListPageTVTypeMediaEntity& item,
                                                        const std::string& Mtype) {
  // When getScoreOrSet gives no value, the record's own tinf text is shown unchanged.
  const std::string tinf = CommonApi::getScoreOrSet(item.tinf, 1).value_or(item.tinf);
  card.createByMid(item.mid, "SmallItemView", Mtype, item.pic, item.name, tinf, item.vinf, item.karma,
                   releaseSeconds(item.rtime), item.country, item.cate, item.uinfo);
  connectTap(card);
}

// Turns the text into seconds, with 0 standing for no usable time. strtod reads the longest
// numeric start, so "1400000000x" gives 1400000000, while "abc" leaves end at the start and gives
// 0. Text such as "inf" or "1e999" parses but is not finite, and becomes 0 too.
double UILandscapeTableView::releaseSeconds(const std::string& rtime) {
  if (rtime.empty()) return 0;
  char* end = nullptr;
  const double seconds = std::strtod(rtime.c_str(), &end);
  return end == rtime.c_str() || !std::isfinite(seconds) ? 0 : seconds;
}
