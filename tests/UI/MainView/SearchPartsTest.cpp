// The parts of search that need no server: the hot-keyword cloud's layout,
// shortening and touches, the keyword tips' rows, the result cards' words
// and lines, the placeholder pages, the results title and the page count
// read from a reply, and the factory ignoring a stale slide-in.
#include <gtest/gtest.h>

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/Common/KesSliderPageControl.h"
#include "Classes/Common/NavigationView.h"
#include "Classes/UI/MainView/MainViewControllerBase.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/Model/SearchKeyWordDistribute.h"
#include "Classes/UI/MainView/Model/SearchKeyWordEntity.h"
#include "Classes/UI/MainView/Model/SearchResultDistribute.h"
#include "Classes/UI/MainView/Model/SearchResultItemEntity.h"
#include "Classes/UI/MainView/Model/SearchResultsEntity.h"
#include "Classes/UI/MainView/Model/TagCloudDistribute.h"
#include "Classes/UI/MainView/Model/TagCloudEntity.h"
#include "Classes/UI/MainView/Search/KesTouchAbleLabel.h"
#include "Classes/UI/MainView/Search/SearchKeyWordViewController.h"
#include "Classes/UI/MainView/Search/SearchResultFactory.h"
#include "Classes/UI/MainView/Search/SearchResultItemView.h"
#include "Classes/UI/MainView/Search/SearchResultView.h"
#include "Classes/UI/MainView/Search/SearchResultViewController.h"
#include "Classes/UI/MainView/Search/TagCloudViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TableViewCell.h"
#include "tests/support/NetworkState.h"
#include "tests/support/WindowTest.h"

namespace {

using kes::Json;
using kes::Rect;

// The notice that a request ended well, as the controllers receive it. A test that wants a failure
// sets returnType on it.
std::shared_ptr<DisToUIDelegateEntity> done() { return std::make_shared<DisToUIDelegateEntity>(); }

// ---- the hot-keyword cloud ----

TEST(HotKeywordCloud, BoxesFillRowsOfUpToThreeWhileTheyFit) {
  // widths are the measured text widths. frames are given within each box's own row, so y is 12
  // throughout, and rows says which row each box falls into.
  struct Case {
    const char* what;
    std::vector<double> widths;
    std::vector<Rect> frames;
    std::vector<int> rows;
  };
  // A box is its text plus 30 points, the first begins at x = 14 and the gap between boxes is 14.
  // Two texts of 100 give boxes at 14 and 14 + 130 + 14 = 158; a third would run from 302 to 432,
  // past the width of 412. With texts of 50 a fourth box would fit, from 296 to 376, but a row
  // takes at most three.
  const Case cases[] = {
      {"a third box of 100 does not fit behind two of 100", {100, 100, 100},
       {{14, 12, 130, 36}, {158, 12, 130, 36}, {14, 12, 130, 36}}, {0, 0, 1}},
      {"three narrow boxes share a row, the fourth opens the next", {50, 50, 50, 50},
       {{14, 12, 80, 36}, {108, 12, 80, 36}, {202, 12, 80, 36}, {14, 12, 80, 36}}, {0, 0, 0, 1}},
      {"a second box too wide for the rest opens a row", {200, 200, 60},
       {{14, 12, 230, 36}, {14, 12, 230, 36}, {258, 12, 90, 36}}, {0, 1, 1}},
      {"a keyword too wide for any row has one of its own, cut at the edge", {400, 50},
       {{14, 12, 378, 36}, {14, 12, 80, 36}}, {0, 1}},
  };
  for (const auto& c : cases) {
    const auto layout = TagCloudViewController::prepareTipsWithKeyWords(c.widths, 412);
    EXPECT_EQ(layout.frames, c.frames) << c.what;
    EXPECT_EQ(layout.rows, c.rows) << c.what;
    // Holds for each case, including the keyword of 400: its box would be 430 wide and is cut to
    // 378, so it ends at 392.
    for (const auto& frame : layout.frames) EXPECT_LE(frame.x() + frame.width(), 412 - 6) << c.what;
  }
  // The number of rows shown is the number opened, kept between 2 and 5: one row still shows two,
  // and the sixth and later rows are dropped.
  struct Rows {
    int opened, shown;
  };
  for (const Rows r : {Rows{1, 2}, Rows{2, 2}, Rows{4, 4}, Rows{5, 5}, Rows{6, 5}, Rows{9, 5}})
    EXPECT_EQ(TagCloudViewController::shownRowsFor(r.opened), r.shown) << r.opened << " rows";
}

TEST(HotKeywordCloud, OnlyKeywordsWiderThanTheLimitAreShortened) {
  EXPECT_EQ(TagCloudViewController::displayTextFor("  青石岁月\t"), "青石岁月");
  const std::string wide = "一二三四五六七八九十一二三四五六七八九十一二三四五";   // 25 characters, about 400 points
  // Guards the sample itself. If the font measured it at 340 or less, it would not need shortening
  // and the check below would say nothing about the cut.
  ASSERT_GT(TagCloudViewController::boxFont().sizeWithText(wide).width, 340);
  // The first 22 of the 25 characters stay and three dots follow.
  EXPECT_EQ(TagCloudViewController::displayTextFor(wide), "一二三四五六七八九十一二三四五六七八九十一二...");
}

class CloudScreen : public kes::testing::WindowTest {
 protected:
  // The controller puts its view on root, which WindowTest::SetUp creates, so the base class must
  // run first. The width of 412 is the same as the menu's in its search state.
  void SetUp() override {
    WindowTest::SetUp();
    SearchResultFactory::shareInstance().resetForTesting();
    cloud = TagCloudViewController::initWithFrame({0, 0, 412, 352}, root->view(), kes::Color::whiteColor());
  }
  void TearDown() override {
    SearchResultFactory::shareInstance().resetForTesting();
    WindowTest::TearDown();
  }
  // Plays a server answer without a server: it puts a filled TagCloudDistribute on the controller
  // and then calls the method that takes the notice. The distribute must be in place before the
  // call, because ReloadDataWithType reads the words from it.
  void answer(const std::vector<std::string>& keys) {
    Json list = Json::array();
    for (const auto& key : keys) list.push_back({{"mid", "1"}, {"key", key}});
    cloud->tagCloudDistribute = std::make_shared<TagCloudDistribute>();
    cloud->tagCloudDistribute->tagCloudEntity = std::make_shared<TagCloudEntity>();
    cloud->tagCloudDistribute->tagCloudEntity->loadFromDic(list);
    cloud->ReloadDataWithType(done());
  }
  std::shared_ptr<TagCloudViewController> cloud;
};

TEST_F(CloudScreen, SixOrMoreRowsShowTheFirstFive) {
  std::vector<std::string> keys;
  // Each keyword has 17 wide characters and a digit, about 280 points of text at some 16 points a
  // character, so no second box fits beside it and eight keywords open eight rows.
  for (int i = 0; i < 8; ++i) keys.push_back("一二三四五六七八九十一二三四五六七" + std::to_string(i));   // a row each
  answer(keys);
  ASSERT_TRUE(cloud->hotTipsLayoutTable);
  EXPECT_EQ(cloud->hotTipsLayoutTable->numberOfRowsInSection(0), 5);
  EXPECT_EQ(cloud->titleLabel->text(), "热门搜索");
  int shown = 0;
  // A box may exist without being placed in the table, so the boxes are counted by whether they
  // have reached the window and not by the size of the array.
  for (const auto& box : cloud->hotTipsLabelArray) shown += box->window() ? 1 : 0;
  EXPECT_EQ(shown, 5);
}

TEST_F(CloudScreen, ATouchedKeywordSearchesTheWholeKeywordOnceTheCloudHasAppeared) {
  const std::string wide = "一二三四五六七八九十一二三四五六七八九十一二三四五";
  answer({wide, "科幻"});
  ASSERT_EQ(cloud->hotTipsLabelArray.size(), 2u);
  EXPECT_EQ(cloud->hotTipsLayoutTable->numberOfRowsInSection(0), 2) << "one row still shows two";
  // The point is 20 from the box's left edge and half way down its height of 36. It is converted
  // to root's coordinates because tap works on the window, not on the box.
  const kes::Point box = cloud->hotTipsLabelArray[0]->convertPointToView({20, 18}, root->view().get());
  tap(box);
  EXPECT_TRUE(SearchResultFactory::shareInstance().key_.empty()) << "boxes take no touches while they appear";
  // Time in this test moves only when the run loop is advanced, so the first tap surely falls into
  // the entrance and the second one after it.
  kes::RunLoop::main().advance(TagCloudViewController::kEnterSeconds);
  tap(box);
  EXPECT_EQ(SearchResultFactory::shareInstance().key_, wide) << "not the shortened display text";
  EXPECT_EQ(SearchResultFactory::shareInstance().type_, "all");
}

TEST_F(CloudScreen, AnAnswerWithoutWordsLeavesTheCloudBlank) {
  // This distribute carries no tagCloudEntity. The controller has to accept that and build neither
  // table nor title.
  cloud->tagCloudDistribute = std::make_shared<TagCloudDistribute>();
  cloud->ReloadDataWithType(done());
  EXPECT_FALSE(cloud->hotTipsLayoutTable);
  EXPECT_FALSE(cloud->titleLabel);
}

// ---- keyword tips ----

TEST_F(CloudScreen, TipsShowCountsOnlyForOneCountedStaffOrFilterTip) {
  auto tips = SearchKeyWordViewController::initWithFrame({0, 0, 412, 352}, root->view(), kes::Color::whiteColor());
  // Two leading blanks, as each row's text has, and 38 letters make 40 characters: the uncut text
  // that row 3 is compared with.
  const std::string forty = "  " + std::string(38, 'x');
  tips->keyWordDistribute = std::make_shared<SearchKeyWordDistribute>();
  tips->keyWordDistribute->keyWordEntity = std::make_shared<SearchKeyWordEntity>();
  // Seven tips, each bending one condition for the count: exactly one number in extra, and the
  // type staff or filter. The sixth has no key and is dropped, so the untyped seventh becomes row
  // 5. Rows 3 and 4 have equally long keys and one number each, and differ only in type and
  // letter.
  tips->keyWordDistribute->keyWordEntity->loadFromDic(Json::parse(R"([
      {"type": "staff", "key": "江子墨", "extra": [12]},
      {"type": "staff", "key": "a", "extra": []},
      {"type": "filter", "key": "b", "extra": [3, 4]},
      {"type": "filter", "key": ")" + std::string(38, 'x') + R"(", "extra": [7]},
      {"type": "title", "key": ")" + std::string(38, 'y') + R"(", "extra": [7]},
      {"type": "title", "extra": []},
      {"key": "untyped"}])"));
  tips->ReloadDataWithType(done());
  ASSERT_EQ(tips->keyWordArray.size(), 6u) << "the tip without a key is left out";
  EXPECT_EQ(tips->typeArray[5], "");
  EXPECT_FALSE(tips->keyWordTableView->isHidden());

  auto cell = tips->tableViewCellForRowAtIndexPath(*tips->keyWordTableView, {0, 0});
  EXPECT_EQ(cell->textLabel().text(), "  江子墨");
  ASSERT_EQ(cell->textLabel().subviews().size(), 1u);
  // The count is a label of its own inside the row's text label, so the row's text stays the bare
  // keyword.
  EXPECT_EQ(std::dynamic_pointer_cast<kes::Label>(cell->textLabel().subviews()[0])->text(), "12部");
  // Row 1 has no number, row 2 has two, and row 4 has one but is a title.
  for (int row : {1, 2, 4}) {
    cell = tips->tableViewCellForRowAtIndexPath(*tips->keyWordTableView, {0, row});
    EXPECT_TRUE(cell->textLabel().subviews().empty()) << row;
  }
  // 35 characters, blanks included, and three dots. Row 4 is just as long but shows no count, so
  // its text needs no room beside it and stays whole.
  EXPECT_EQ(tips->rowText(3), forty.substr(0, 35) + "...") << "cut only when the count shows";
  EXPECT_EQ(tips->rowText(4), "  " + std::string(38, 'y'));

  // Rows of the previous answer must not outlive a new request; a distribute without an entity
  // empties the list and hides the table.
  tips->keyWordDistribute = std::make_shared<SearchKeyWordDistribute>();   // a newer request, no answer yet
  tips->ReloadDataWithType(done());
  EXPECT_TRUE(tips->keyWordArray.empty());
  EXPECT_TRUE(tips->keyWordTableView->isHidden());
}

// ---- result cards and pages ----

class ResultsPage : public kes::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SearchResultFactory::shareInstance().resetForTesting();
    page = SearchResultViewController::initWithSuperView(nullptr, "流光", "all", false);
  }
  void TearDown() override {
    SearchResultFactory::shareInstance().resetForTesting();
    WindowTest::TearDown();
  }
  // The item lives only until this returns, so what the tests read afterwards has to be held by
  // the card itself.
  std::shared_ptr<SearchResultItemView> card(const Json& fields) {
    SearchResultItemEntity item;
    item.loadFromDic(fields);
    return page->createSRItemViewBySRItemData(&item);
  }
  // Puts an answer on the page's existing distribute. keyPgae tells the controller which page the
  // list belongs to and must be set before ReloadDataWithType reads it.
  void reply(const Json& data, int pageAsked) {
    auto entity = std::make_shared<SearchResultsEntity>();
    entity->loadFromDic(data);
    page->srDistribute->searchResultEntity = entity;
    page->srDistribute->keyPgae = std::to_string(pageAsked);
    page->ReloadDataWithType(done());
  }
  // Fills a cell the way the table would and returns its content. The cell is local, but the
  // shared pointer keeps the page view alive after it. The last argument marks the final page:
  // with three pages only row 2 is the last. at(0) throws if the cell was left empty.
  std::shared_ptr<SearchResultView> pageOfRow(int row) {
    kes::TableViewCell cell(kes::TableViewCellStyle::Default, "ImageViewCell");
    page->createSRViewOrDefaultView(cell, row, row + 1 == page->pageCount());
    return std::dynamic_pointer_cast<SearchResultView>(cell.contentView().subviews().at(0));
  }
  std::shared_ptr<SearchResultViewController> page;
};

TEST_F(ResultsPage, CardWordsFollowTheKindOfTitle) {
  struct Case {
    const char* what;
    Json fields;
    std::string name, score, other, first, last;   // first and last line after the other names
  };
  // Scores are pulled into range: 11 becomes 9.9 and -1 becomes 9.0, while 8.5 stays and a missing
  // score gives an empty text. The search text of this page is "流光"; when it equals the first
  // other name, that name becomes the title and cname moves to the line of other names. In second
  // place it is not looked at.
  const Case cases[] = {
      {"a film with its score", {{"cname", "赤焰"}, {"karma", "8.5"}, {"year", "2010"}, {"director", {"甲"}},
                                 {"lactor", {"乙", "丙", "丁", "戊", "己"}}, {"cates", {"动作"}}},
       "赤焰", "8.5", "", "导演 : 甲", "上映 : 2010"},
      {"a score above 10, no year, no directors", {{"cname", "赤焰"}, {"karma", 11}, {"director", Json::array()}},
       "赤焰", "9.9", "", "导演 : 暂无", "上映 : 暂无"},
      {"a negative score", {{"cname", "赤焰"}, {"karma", "-1"}}, "赤焰", "9.0", "", "导演 : 暂无", "上映 : 暂无"},
      {"the search text is the first other name", {{"cname", "赤焰"}, {"oname", {"流光", "x"}}},
       "流光", "", "又名 : 赤焰", "导演 : 暂无", "上映 : 暂无"},
      {"only the first other name is compared", {{"cname", "赤焰"}, {"oname", {"x", "流光"}}},
       "赤焰", "", "又名 : x", "导演 : 暂无", "上映 : 暂无"},
      {"a variety show lists three hosts", {{"cname", "笑声"}, {"mtype", "综艺"}, {"compere", {"a", "b", "c", "d", "e"}}},
       "笑声", "", "", "主持人 : a/b/c", "上映 : 暂无"},
  };
  for (const auto& c : cases) {
    auto shown = card(c.fields);
    // Fatal, because the lines below read through these labels and a card without a name has none
    // of them.
    ASSERT_TRUE(shown->name) << c.what;
    EXPECT_EQ(shown->name->text(), c.name) << c.what;
    EXPECT_EQ(shown->score->text(), c.score) << c.what;
    ASSERT_TRUE(shown->othername) << c.what;
    EXPECT_EQ(shown->othername->text(), c.other) << c.what;
    const auto firstLine = shown->compere ? shown->compere : shown->director;
    EXPECT_EQ(firstLine->text(), c.first) << c.what;
    // Without other names the first line stands at y = 62; with them that place is taken and the
    // line moves down by 24 to 86.
    EXPECT_EQ(firstLine->frame().y(), c.other.empty() ? 62 : 86) << c.what;
    EXPECT_EQ(shown->reldata->text(), c.last) << c.what;
    // Exactly one of the two labels may exist, so the line chosen above is never ambiguous.
    EXPECT_EQ(bool(shown->compere), !shown->director) << c.what << ": hosts replace director and actors";
  }
  // Five actors go in and four are shown. Together with another name this fills all five lines,
  // which lie 24 points apart from 62 to 158.
  auto film = card({{"cname", "a"}, {"oname", {"b"}}, {"lactor", {"1", "2", "3", "4", "5"}}});
  EXPECT_EQ(film->actor->text(), "演员 : 1/2/3/4");
  const double ys[] = {film->othername->frame().y(), film->director->frame().y(), film->actor->frame().y(),
                       film->type->frame().y(), film->reldata->frame().y()};
  EXPECT_EQ(std::vector<double>(std::begin(ys), std::end(ys)), (std::vector<double>{62, 86, 110, 134, 158}));
  EXPECT_EQ(film->pic->frame(), Rect(15, 15, 124, 181));
  EXPECT_EQ(film->whiteLine->frame(), Rect(150, 45, 322, 1));

  // Only the words depend on cname. The picture view, the dividing line and the mid are there
  // without it, so the card can still be drawn.
  auto bare = card({{"mid", "7"}, {"picture", ""}});
  EXPECT_FALSE(bare->name) << "no name, no words";
  EXPECT_TRUE(bare->pic && bare->whiteLine);
  EXPECT_EQ(bare->mid, std::optional<std::string>("7"));
}

TEST_F(ResultsPage, PagesNotYetFetchedShowPlaceholdersAndTheLastShowsOnlyWhatRemains) {
  Json results = Json::array();
  for (int i = 0; i < 6; ++i) results.push_back({{"mid", std::to_string(i)}, {"cname", "t"}});
  // 14 results at six to a page are 6 + 6 + 2. Only page 1 is answered, so rows 1 and 2 must be
  // built from the counts alone.
  reply({{"num", "14"}, {"pagenum", "3"}, {"lists", results}}, 1);
  EXPECT_EQ(page->srTableView->numberOfRowsInSection(0), 3);
  EXPECT_EQ(page->navigationBar->labelTitle->text(), "搜索“流光”共14条结果");
  ASSERT_TRUE(page->pageControl);
  EXPECT_EQ(page->pageControl->numberOfPages(), 3);

  auto first = pageOfRow(0);
  ASSERT_EQ(first->itemViews.size(), 6u);
  EXPECT_TRUE(first->itemViews[0]->mid);
  EXPECT_EQ(pageOfRow(1)->itemViews.size(), 6u);
  auto last = pageOfRow(2);
  ASSERT_EQ(last->itemViews.size(), 2u);
  // Two columns fill the width: 20 + 486 = 506, a gap of 12 leads to 518, and 518 + 486 = 1004
  // leaves 20 at the right as well.
  EXPECT_EQ(last->itemViews[0]->frame(), Rect(20, 16, 486, 211));
  EXPECT_EQ(last->itemViews[1]->frame(), Rect(518, 16, 486, 211));
  EXPECT_FALSE(last->itemViews[0]->mid) << "a placeholder opens nothing";
  // Index 5 is the second column of the third row. Rows are 211 + 12 = 223 apart, so y = 16 + 2 *
  // 223 = 462.
  EXPECT_EQ(SearchResultView::frameOfCard(5), Rect(518, 462, 486, 211));

  // 12 divided by 6 leaves no remainder, and a last page sized by the bare remainder would come
  // out with no cards.
  reply({{"num", "12"}, {"pagenum", "2"}, {"lists", results}}, 1);
  EXPECT_EQ(pageOfRow(1)->itemViews.size(), 6u) << "12 results leave a full last page";
}

TEST_F(ResultsPage, ANegativeOrMissingPageCountGivesNoPages) {
  for (const char* pages : {"-3", "", "x"}) {
    reply({{"num", "5"}, {"pagenum", pages}, {"lists", Json::array()}}, 1);
    EXPECT_EQ(page->srTableView->numberOfRowsInSection(0), 0) << pages;
  }
  // The title still shows the 5 from the loop's last reply.
  reply({{"pagenum", "2"}}, 1);   // no count at all: nothing changes
  EXPECT_EQ(page->navigationBar->labelTitle->text(), "搜索“流光”共5条结果");
}

// pagenum is the server's word: the rows are no more than the results fill
// and never more than kMaxPages, so no reply sizes the table.
TEST_F(ResultsPage, PageCountsAreBoundedByTheResults) {
  struct Case { const char* num; const char* pagenum; int rows; };
  // The smaller of the two bounds wins. 12 results fill two pages whatever pagenum claims; 13
  // would need three, but the server offers two; and where both numbers are huge, kMaxPages is the
  // limit.
  const Case cases[] = {{"12", "2147483647", 2}, {"99999999", "2147483647", SearchResultViewController::kMaxPages},
                        {"13", "2", 2}};
  for (const auto& c : cases) {
    // A new page for each case, so that neither rows nor page control of the case before can
    // satisfy the checks.
    SearchResultFactory::shareInstance().resetForTesting();
    page = SearchResultViewController::initWithSuperView(nullptr, "流光", "all", false);
    reply({{"num", c.num}, {"pagenum", c.pagenum}, {"lists", Json::array()}}, 1);
    EXPECT_EQ(page->srTableView->numberOfRowsInSection(0), c.rows) << c.num << " in " << c.pagenum;
    ASSERT_TRUE(page->pageControl);
    EXPECT_EQ(page->pageControl->numberOfPages(), c.rows);
  }
}

// The label texts laid straight on a view, in order.
std::vector<std::string> labelsOn(const kes::View& view) {
  // Looks at direct children only. Labels inside other views, such as the title in the navigation
  // bar, are not listed, so a test can compare the result with the one message it expects.
  std::vector<std::string> texts;
  for (const auto& child : view.subviews())
    if (auto label = std::dynamic_pointer_cast<kes::Label>(child)) texts.push_back(label->text());
  return texts;
}

TEST_F(ResultsPage, FailuresAndEmptySearchesShowWhatHappened) {
  // The prompt is shared between tests. Clearing it first makes sure that the one found below was
  // raised by this failure, and clearing it at the end leaves nothing for the next test.
  KesPrompt::sharedInstance().reset();
  auto failed = done();
  failed->returnType = 1;
  page->ReloadDataWithType(failed);
  ASSERT_TRUE(KesPrompt::sharedInstance().currentPromptInfo());
  EXPECT_EQ(KesPrompt::sharedInstance().currentPromptInfo()->type, 3u);
  EXPECT_EQ(page->srTableView->numberOfRowsInSection(0), 0);

  reply({{"num", "0"}, {"pagenum", "0"}, {"lists", Json::array()}}, 1);
  // The list must hold this message alone, so the failed reload before it may not have left a
  // label of its own on the view.
  EXPECT_EQ(labelsOn(*page->view()), std::vector<std::string>{"暂无相关影片"});
  EXPECT_EQ(page->navigationBar->labelTitle->text(), "搜索“流光”共0条结果");
  EXPECT_FALSE(page->pageControl) << "no page control for nothing found";
  KesPrompt::sharedInstance().reset();
}

TEST_F(ResultsPage, WithoutNetworkThePageAsksNothingAndSaysSo) {
  // Has to come before the page is made, since the page decides on creation whether to ask. The
  // checks in between are EXPECTs, which do not end the test, so the line that restores the
  // network is still reached after a failed check.
  kes::test::setNetworkReachable(false);
  auto offline = SearchResultViewController::initWithSuperView(nullptr, "流光", "all", true);
  EXPECT_TRUE(offline->srDistribute->requestIDDir.empty());
  EXPECT_EQ(labelsOn(*offline->view()), std::vector<std::string>{"网络不可用，请检查网络连接"});
  kes::test::setNetworkReachable(true);
  KesPrompt::sharedInstance().reset();
}

TEST(ResultsTitle, LongSearchTextsAreCutAtThirtyCharacters) {
  // Exactly thirty characters, the longest text shown whole; one more brings the dots. The limit
  // counts characters and not bytes, since each of these takes three bytes in UTF-8.
  const std::string thirty = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
  EXPECT_EQ(SearchResultViewController::navigationTitle(thirty, "3"), "搜索“" + thirty + "”共3条结果");
  EXPECT_EQ(SearchResultViewController::navigationTitle(thirty + "多", "3"), "搜索“" + thirty + "...”共3条结果");
}

// ---- the factory ----

struct FakeMainScreen : kes::ViewController, MainViewControllerBase {};

TEST_F(ResultsPage, ALateSlideInOfAReplacedPageIsNotPushed) {
  auto main = std::make_shared<FakeMainScreen>();
  auto navigation = std::make_shared<kes::NavigationController>(main);
  window->setRootViewController(navigation);
  // MenuManager is shared too. It is made anew here and told of the fake main screen, whose
  // navigation controller is the stack the checks below look at, and it is reset again at the end.
  MenuManager::resetSharedInstance();
  MenuManager::sharedInstance()->mainViewController = main;

  SearchResultFactory& factory = SearchResultFactory::shareInstance();
  factory.createSRView("a", "all");
  auto first = factory.srViewController;
  ASSERT_TRUE(first);
  // Makes the factory forget the first page while the test still holds it. The next search then
  // finds no page to replace and starts a second slide, so two pages are on their way in at once.
  factory.srViewController.reset();
  factory.createSRView("b", "all");   // no page known: a second one slides in
  auto second = factory.srViewController;
  // Posted by hand in place of the end of the first page's slide. The factory has to compare the
  // page in the notice with its current one: the stale page is not pushed, and its view is taken
  // off the screen.
  kes::NotificationCenter::defaultCenter().post(SearchResultFactory::kPushNotification, first);
  EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the stale page stays off the stack";
  EXPECT_FALSE(first->view()->superview());
  kes::NotificationCenter::defaultCenter().post(SearchResultFactory::kPushNotification, second);
  EXPECT_EQ(navigation->topViewController(), second);

  // Popping the current page also makes the factory let go of it, so the next search starts
  // afresh.
  kes::NotificationCenter::defaultCenter().post(SearchResultFactory::kPopNotification, second);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_FALSE(factory.srViewController);
  MenuManager::resetSharedInstance();
}

TEST_F(ResultsPage, TwoQuickTapsOnACardOpenItOnce) {
  // Counts the presses a card hands on. recordAniItemImage is overridden with an empty body
  // because these taps need no zoom picture.
  struct Counter : ItemViewPressedDelegate {
    int pressed = 0;
    void itemSRpressed(SearchResultItemView&) override { ++pressed; }
    void recordAniItemImage(const kes::Image&) override {}
  };
  auto counter = std::make_shared<Counter>();
  auto shown = card({{"mid", "9"}, {"cname", "t"}});
  shown->srViewPressedDelegate = counter;
  shown->setFrame({0, 0, 488, 208});
  screen().addSubview(shown);
  tap({200, 100});
  tap({200, 100});
  // A press reaches the delegate only kPressDelay after the tap. Both taps happen before time
  // moves, so the second meets a card that is already locked and is dropped.
  kes::RunLoop::main().advance(SearchResultItemView::kPressDelay);
  EXPECT_EQ(counter->pressed, 1);
  // The lock outlasts the press itself, so this further step is needed before the card takes a
  // third tap.
  kes::RunLoop::main().advance(SearchResultItemView::kUnlockDelay);
  tap({200, 100});
  kes::RunLoop::main().advance(SearchResultItemView::kPressDelay);
  EXPECT_EQ(counter->pressed, 2) << "unlocked 0.2 s after the tap was handled";

  auto placeholder = page->createSRItemViewBySRItemData(nullptr);
  placeholder->srViewPressedDelegate = counter;
  placeholder->itemViewPressed();
  EXPECT_EQ(counter->pressed, 2);
}

}  // namespace
