// The download page over a task controller that answers from a list: the
// grid and its pages, the poll, deleting with sliding tiles, edit mode, the
// empty page, the preview lock and the alert of a task whose files are gone,
// the disk text, and the page's timers ending with it. Pictures of the page
// (two pages of 13 tasks), of a tile in each state and of the toast are
// written beside the test binary.
#include "Classes/Download/DownloadViewController.h"

#include <gtest/gtest.h>

#include "Classes/Download/DiskCapacity.h"
#include "Classes/Download/DiskInfoProgressBar.h"
#include "Classes/Download/DownloadManager.h"
#include "Classes/Download/DownloadProgressView.h"
#include "Classes/Download/DownloadView.h"
#include "Classes/Download/KesNotifier.h"
#include "Classes/Download/MediaDownloadState.h"
#include "Classes/Common/KesAlertView.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/Common/KesSliderPageControl.h"
#include "Classes/Common/NoVideoView.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/WindowTest.h"

namespace {

// Every call is noted as "verb hash", so a test can check which calls came and in what order. Only
// deleteTask changes the list, and queryTaskDisplayInfo hands out a copy, so a test's edit of the
// list reaches the page no sooner than its next query.
struct Tasks : TaskControlDelegate {
  std::vector<MediaDownloadDisplayInfo> list;
  std::vector<std::string> calls;
  void startTask(const std::string& h) override { calls.push_back("start " + h); }
  void pauseTask(const std::string& h) override { calls.push_back("pause " + h); }
  void deleteTask(const std::string& h) override {
    calls.push_back("delete " + h);
    // The row has to go as well: a poll adds a tile for any task it does not know yet, so a row
    // left here would bring the deleted tile back.
    std::erase_if(list, [&](const MediaDownloadDisplayInfo& i) { return i.hashID == h; });
  }
  void previewTask(const std::string& h) override { calls.push_back("preview " + h); }
  std::vector<MediaDownloadDisplayInfo> queryTaskDisplayInfo() const override { return list; }
};

// The hash counts from 0 and the title from 1: task(2, ...) is "task2" with the name "样片 第3集" and
// a size of 220.
MediaDownloadDisplayInfo task(int n, int state, double percents) {
  MediaDownloadDisplayInfo info;
  info.hashID = "task" + std::to_string(n);
  info.mediaName = "样片 第" + std::to_string(n + 1) + "集";
  info.mediaType = "tv";
  info.speedDiscription = "256KB/s";
  info.downloadState = state;
  info.mediaSize = 180 + 20 * n;
  info.downloadedPercents = percents;
  return info;
}

std::string shotPath(const std::string& name) { return std::string(KES_BINARY_DIR) + "/tests/Download/" + name; }

class DownloadPage : public kes::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    KesPrompt::sharedInstance().reset();
    KesFilePathManager::sharedInstance().createPathsIfNotExists();
    // The disk figures are fixed so that the disk text does not depend on the machine. The cast
    // comes before the shift because 64 << 30 does not fit a 32-bit int.
    DiskCapacity::setFileSystemAttributesSource([] {
      return DiskCapacity::FileSystemAttributes{uint64_t(64) << 30, uint64_t(20) << 30};
    });
    DiskCapacity::sharedInstance().refreshPhysicalCapacityInfo();
    // Counted in megabytes: 3 * 1024 is what the page's label shows as "3.00 G".
    DiskCapacity::sharedInstance().initKesLogicalCapacity(3 * 1024);
  }
  void TearDown() override {
    // The page goes first, while the window, the prompt and the fixed disk figures it was using
    // are still there. The source and the prompt belong to shared instances, so they are put back
    // by hand or they would carry over into the next test.
    page.reset();
    DiskCapacity::setFileSystemAttributesSource(nullptr);
    KesPrompt::sharedInstance().reset();
    WindowTest::TearDown();
  }
  // Opens the page as the main screen does it and lets the grid show.
  void open() {
    // Only a reference to the controller is passed, so tasks must outlive the page. TearDown drops
    // the page early, and the member order (tasks before page) gives the same order of
    // destruction.
    page = DownloadViewController::initWithFrameAndDelegate({0, 0, 1024, 768}, *tasks);
    screen().addSubview(page->view());
    page->beginAppearance(true, false);
    page->endAppearance(true, false);
    // A quarter of a virtual second is enough for the grid to appear. The tests then move on by
    // whole seconds to get a poll.
    kes::RunLoop::main().advance(0.25);
  }
  // This is the live array, not a copy: a delete shifts the indexes and a poll may append. Hold a
  // tile's shared_ptr to follow one tile through a change.
  std::vector<std::shared_ptr<DownloadProgressView>>& tiles() { return page->downloadView->subControlArray; }
  void fill(int count) {
    // Thirteen states, repeated for longer lists. State 4 gets the full 1.0, the others 0.07 more
    // per task: task 0 has 0.07 and task 12 has 0.91. From task 14 on the figure passes 1 (0.07 *
    // 15 = 1.05), so use short lists where the progress matters.
    const int states[] = {1, 3, 3, 2, 4, 5, 4, 2, 3, 4, 5, 2, 3};
    for (int n = 0; n < count; ++n) {
      const int state = states[n % 13];
      tasks->list.push_back(task(n, state, state == 4 ? 1.0 : 0.07 * (n + 1)));
    }
  }

  kes::test::TemporaryHome home;
  std::shared_ptr<Tasks> tasks = std::make_shared<Tasks>();
  std::shared_ptr<DownloadViewController> page;
};

TEST_F(DownloadPage, ThirteenTasksMakeTwoPages) {
  fill(13);
  open();
  ASSERT_EQ(tiles().size(), 13u);
  // A tile is 320 by 133, the columns are 332 apart and the rows 155. Three columns start at 20,
  // 352 and 684, four rows at 16, 171, 326 and 481, so a page holds 12 tiles. Tile 12 therefore
  // opens the second page at 1024 + 20 = 1044.
  EXPECT_EQ(tiles()[0]->frame(), kes::Rect(20, 16, 320, 133));
  EXPECT_EQ(tiles()[2]->frame().x(), 684);
  EXPECT_EQ(tiles()[11]->frame(), kes::Rect(684, 481, 320, 133));
  EXPECT_EQ(tiles()[12]->frame(), kes::Rect(1044, 16, 320, 133));
  for (size_t i = 0; i < tiles().size(); ++i) EXPECT_EQ(tiles()[i]->tag(), static_cast<int>(i));
  EXPECT_EQ(page->downloadView->scrollView->contentSize(), kes::Size(2048, 722));
  EXPECT_EQ(page->downloadView->scrollView->frame(), kes::Rect(0, 46, 1024, 768));
  EXPECT_EQ(page->pageControl->numberOfPages(), 2);
  EXPECT_TRUE(page->pageControl->superview());
  EXPECT_TRUE(page->editButton->isEnabled());
  EXPECT_TRUE(page->noDownLoadPeogressView->isHidden());
  kes::RunLoop::main().advance(0.5);
  EXPECT_FALSE(KesPrompt::sharedInstance().currentPromptInfo()) << "the wait spinner is gone";
  page->view()->layoutIfNeeded();
  page->view()->snapshotImage().writePng(shotPath("download_page_1.png"));

  // Pages count from 1 here. The offset is still 200 short of the second page's edge at 1024, so
  // the page number changes before the scroll arrives.
  page->downloadView->scrollView->setContentOffset({824, 0});
  EXPECT_EQ(page->downloadView->currentPage, 2) << "824 already counts as page 2";
  EXPECT_EQ(page->pageControl->currentPage(), 2);
  page->downloadView->scrollView->setContentOffset({1024, 0});
  page->view()->layoutIfNeeded();
  page->view()->snapshotImage().writePng(shotPath("download_page_2.png"));

  page->pageControl->setCurrentPage(1);
  // The handler is called directly, standing in for the control's own report of a change. The
  // offset is read with no time passing, so it has to hold its final value at once.
  page->pageControlDidChange();
  EXPECT_EQ(page->downloadView->scrollView->contentOffset().x, 0);
  EXPECT_FALSE(page->pageControlUsed);
}

TEST_F(DownloadPage, TheGridKeepsAColumnInANarrowParent) {
  struct Case { double width; unsigned columns, gap; };
  // The margins and gaps use up the width where several columns fit: 20 + 3 * 320 + 2 * 12 + 20 =
  // 1024 and 20 + 2 * 320 + 20 + 20 = 700. At 100 not even one tile fits, yet the count stays 1
  // and must not fall to 0.
  for (const Case& c : {Case{1024, 3, 12}, Case{700, 2, 20}, Case{400, 1, 0}, Case{100, 1, 0}}) {
    const auto grid = DownloadView::gridForWidth(c.width);
    EXPECT_EQ(grid.columns, c.columns) << c.width;
    EXPECT_EQ(grid.gap, c.gap) << c.width;
  }
  // One column of four rows makes a page of four, so tile 4 is the first of the second page, back
  // in the top row. The step between pages is 348 here, not the full width of 400.
  EXPECT_EQ(DownloadView::gridForWidth(400).tileFrame(4), kes::Rect(20 + 348, 16, 320, 133)) << "the next page";
}

TEST_F(DownloadPage, ThePollRefreshesTilesByHashIdAndAddsNewTasksAtTheEnd) {
  fill(3);
  open();
  tasks->list[1].downloadState = MediaDownloadStateDownloading;
  tasks->list[1].hashID = std::string(tasks->list[1].hashID);   // equal text, another string
  tasks->list[1].downloadedPercents = 0.5;
  // Edit mode starts before the fourth task is added, so the next poll has to create a tile while
  // the others already show the delete look.
  page->editBtnPressed();
  tasks->list.push_back(task(3, MediaDownloadStateWaiting, 0));
  kes::RunLoop::main().advance(1.0);
  ASSERT_EQ(tiles().size(), 4u);
  EXPECT_EQ(tiles()[1]->downloadState(), MediaDownloadStateDownloading);
  EXPECT_DOUBLE_EQ(tiles()[1]->progress(), 0.5);
  EXPECT_EQ(tiles()[3]->frame(), kes::Rect(20, 171, 320, 133));
  EXPECT_FALSE(tiles()[3]->needShowShadow()) << "a tile added in edit mode has its normal look";
  EXPECT_TRUE(tiles()[0]->needShowShadow());

  // An empty answer only disables the edit button. Tiles leave through delSubControl, never
  // through a poll.
  tasks->list.clear();
  kes::RunLoop::main().advance(1.0);
  EXPECT_EQ(tiles().size(), 4u) << "the poll never removes tiles";
  EXPECT_FALSE(page->editButton->isEnabled());
}

TEST_F(DownloadPage, ManyTasksBuildOnlyTheTilesOfThePagesNearTheView) {
  fill(130);   // eleven pages
  open();
  ASSERT_EQ(tiles().size(), 130u);
  auto built = [&] {
    std::vector<size_t> found;
    for (size_t i = 0; i < tiles().size(); ++i)
      if (DownloadView::isBuilt(*tiles()[i])) found.push_back(i);
    return found;
  };
  // 130 tasks at 12 a page fill ten pages and part of an eleventh; only tiles 0 to 23 are built at
  // first, though all 130 exist and have frames.
  ASSERT_EQ(built().size(), 24u) << "the first page and the next";
  EXPECT_EQ(built().back(), 23u);
  EXPECT_EQ(tiles()[129]->frame(), DownloadView::gridForWidth(1024).tileFrame(129)) << "every tile has its place";

  page->editBtnPressed();
  page->downloadView->scrollView->setContentOffset({5 * 1024, 0});
  const auto now = built();
  // Offset 5 * 1024 shows the sixth page, and its neighbours on both sides are built too: tiles 48
  // to 83. The first 24 stay built after scrolling away, which gives 60.
  EXPECT_EQ(now.size(), 24u + 36u) << "pages 5 to 7 as well";
  EXPECT_TRUE(DownloadView::isBuilt(*tiles()[4 * 12]));
  EXPECT_TRUE(DownloadView::isBuilt(*tiles()[7 * 12 - 1]));
  EXPECT_FALSE(DownloadView::isBuilt(*tiles()[7 * 12]));
  // Tile 60 did not have its subviews when edit mode began, so the mode must be applied when it is
  // built, and doneBtnPressed must undo it there as well.
  EXPECT_TRUE(tiles()[5 * 12]->needShowShadow()) << "built in edit mode: the delete look";
  EXPECT_FALSE(tiles()[5 * 12]->deleteBtn->isHidden());
  page->doneBtnPressed();
  EXPECT_FALSE(tiles()[5 * 12]->needShowShadow());

  // A delete on page 1 slides the first tile of page 2 in: it is built.
  page->downloadView->scrollView->setContentOffset({0, 0});
  // Index 23 now holds the former tile 24, which neither scroll position had built. This call
  // changes the grid alone: the task stays in the list, so a poll after this point would find it
  // again.
  page->downloadView->delSubControl(3);
  EXPECT_TRUE(DownloadView::isBuilt(*tiles()[23]));
}

TEST_F(DownloadPage, APollTouchesOnlyTheTilesWhoseFiguresChanged) {
  fill(13);
  tasks->list[0].downloadState = MediaDownloadStateDownloading;
  open();
  kes::RunLoop::main().advance(3.0);   // the spinner fades; the speed texts catch up
  // The generation counter stands still as long as no view needs redrawing, so equal readings two
  // seconds apart show that the polls in between touched nothing.
  const uint64_t settled = kes::View::displayGeneration();
  kes::RunLoop::main().advance(2.0);
  EXPECT_EQ(kes::View::displayGeneration(), settled) << "nothing changed: nothing to redraw";

  tasks->list[0].downloadedPercents = 0.42;
  tasks->list[0].speedDiscription = "512KB/s";
  kes::RunLoop::main().advance(1.0);
  EXPECT_NE(kes::View::displayGeneration(), settled);
  EXPECT_DOUBLE_EQ(tiles()[0]->progress(), 0.42);
  // The progress arrives with the first poll and the speed text one poll later, so a second one is
  // needed before the counter can settle again.
  kes::RunLoop::main().advance(1.0);
  EXPECT_EQ(tiles()[0]->labelSpeed->text(), "512KB/s") << "the speed shows with the next poll";
  const uint64_t again = kes::View::displayGeneration();
  kes::RunLoop::main().advance(2.0);
  EXPECT_EQ(kes::View::displayGeneration(), again);
}

TEST_F(DownloadPage, DeletingATileSlidesTheLaterOnesIntoItsPlace) {
  fill(6);
  open();
  page->editBtnPressed();
  EXPECT_TRUE(page->editButton->isHidden());
  EXPECT_FALSE(page->cancelEditButton->isHidden());
  // The shared pointers are taken before the touch, because the delete drops the tile from the
  // array and moves the others down one index.
  auto fifth = tiles()[5], fourth = tiles()[4], third = tiles()[3];
  const kes::Rect place3 = third->frame(), place4 = fourth->frame();
  // Tile frames are relative to the scroll view, which starts 46 below the top of the page, while
  // touches use window coordinates. Tile 3 at (20, 171) is thus touched at (25, 222).
  const int id = window->touchDown({place3.x() + 5, 46 + place3.y() + 5});
  window->touchUp(id, {place3.x() + 5, 46 + place3.y() + 5});
  EXPECT_EQ(tasks->calls, std::vector<std::string>{"delete task3"});
  ASSERT_EQ(tiles().size(), 5u);
  EXPECT_EQ(fourth->tag(), 3);
  EXPECT_EQ(fifth->tag(), 4);
  // The frames jump to their final values at once; only the presentation values move over time.
  // The removed tile is half faded at 0.15 seconds and has left its parent by 0.35.
  EXPECT_EQ(fourth->frame(), place3);
  EXPECT_EQ(fifth->frame(), place4);
  kes::RunLoop::main().advance(0.15);
  EXPECT_GT(third->presentationAlpha(), 0.01);
  EXPECT_LT(third->presentationAlpha(), 0.99);
  kes::RunLoop::main().advance(0.2);
  EXPECT_FALSE(third->superview());
  EXPECT_EQ(fourth->presentationFrame(), place3);
}

TEST_F(DownloadPage, DeletingTheOnlyTileShowsTheEmptyPageAndLeavesEditMode) {
  fill(1);
  open();
  page->editBtnPressed();
  page->downloadView->delSubControl(7);   // outside the grid: nothing goes
  EXPECT_EQ(tiles().size(), 1u);
  // The two halves of a delete, done by hand: the first tells the controller, which drops the
  // task, and the second takes the tile out of the grid.
  page->onDeleteButtonPressed("task0");
  page->downloadView->delSubControl(0);
  EXPECT_FALSE(page->noDownLoadPeogressView->isHidden());
  EXPECT_FALSE(page->editButton->isHidden());
  EXPECT_TRUE(page->cancelEditButton->isHidden());
  EXPECT_TRUE(page->editButton->isEnabled()) << "until the next poll finds no task";
  kes::RunLoop::main().advance(1.0);
  EXPECT_FALSE(page->editButton->isEnabled());
}

TEST_F(DownloadPage, OpeningWithNoTasksShowsTheEmptyView) {
  // The steps of open() are written out here because the spinner has to be seen before any time
  // passes.
  page = DownloadViewController::initWithFrameAndDelegate({0, 0, 1024, 768}, *tasks);
  screen().addSubview(page->view());
  page->beginAppearance(true, false);
  ASSERT_TRUE(KesPrompt::sharedInstance().currentPromptInfo());
  EXPECT_EQ(KesPrompt::sharedInstance().currentPromptInfo()->type, 0u);
  kes::RunLoop::main().advance(0.01);
  EXPECT_FALSE(page->noDownLoadPeogressView->isHidden());
  kes::RunLoop::main().advance(0.5);
  EXPECT_FALSE(KesPrompt::sharedInstance().currentPromptInfo());
  EXPECT_FALSE(page->noDownLoadPeogressView->isHidden());
  // Centred in the page: (1024 - 240) / 2 = 392 and (768 - 240) / 2 = 264.
  EXPECT_EQ(page->noDownLoadPeogressView->frame(), kes::Rect(392, 264, 240, 240));
  EXPECT_FALSE(page->downloadView->scrollView->superview());
  EXPECT_FALSE(page->pageControl->superview());
  // With no tasks the poll timer is not even created, so a test must not dereference it after
  // opening an empty page.
  EXPECT_FALSE(page->queryDisplayInfoTimer);
  EXPECT_FALSE(page->editButton->isEnabled());
  page->view()->layoutIfNeeded();
  page->view()->snapshotImage().writePng(shotPath("download_page_empty.png"));
}

TEST_F(DownloadPage, PreviewsLockForAMomentAndMissingFilesAskToDelete) {
  fill(2);
  // Only task0 gets a folder; task1 stays without one and so counts as a task whose files are
  // gone.
  KesFilePathManager::sharedInstance().createMediaSubDirectory("task0");
  open();
  EXPECT_TRUE(page->onPreviewButtonPressed("task0"));
  EXPECT_TRUE(page->onPreviewButtonPressed("task0"));
  kes::RunLoop::main().advance(0.8);
  EXPECT_TRUE(page->onPreviewButtonPressed("task0"));
  // Three presses, two previews: the second fell within the lock. It still returned true, so the
  // result says that the files are there, not that a preview started.
  EXPECT_EQ(tasks->calls, (std::vector<std::string>{"preview task0", "preview task0"}));

  tasks->calls.clear();
  // No time has passed since the last preview, so the check for missing files is not held back by
  // the lock.
  EXPECT_FALSE(page->onPreviewButtonPressed("task1"));
  std::shared_ptr<KesAlertView> alert;
  // The alert sits two levels below the window, inside a view of its own, so the children of each
  // subview are searched.
  for (const auto& v : window->subviews())
    for (const auto& inner : v->subviews())
      if (auto a = std::dynamic_pointer_cast<KesAlertView>(inner)) alert = a;
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->alertType(), 2u);
  alert->dismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(tasks->calls, std::vector<std::string>{"delete task1"});
  kes::RunLoop::main().advance(0.3);
  ASSERT_EQ(tiles().size(), 1u);
  EXPECT_EQ(tiles()[0]->hashID, "task0");
}

TEST_F(DownloadPage, TheDiskTextFollowsDeletesNotProgress) {
  fill(2);
  open();
  DiskCapacity& disk = DiskCapacity::sharedInstance();
  EXPECT_EQ(page->diskInfoLabel->text(), DownloadViewController::diskText(3072, double(disk.freeLogicalCapacity())));
  // The shared figure drops from 3072 to 2048 without the page being told. The label keeps "3.00
  // G" through a poll and turns to "2.00 G" only with the notification.
  DiskCapacity::sharedInstance().releaseKesLogicalCapacity(1024);
  kes::RunLoop::main().advance(1.0);
  EXPECT_NE(page->diskInfoLabel->text().find("3.00 G"), std::string::npos) << "polls leave it";
  kes::NotificationCenter::defaultCenter().post(DownloadManager::kTaskDeletedNotification);
  EXPECT_NE(page->diskInfoLabel->text().find("已下载:2.00 G  剩余空间: "), std::string::npos) << page->diskInfoLabel->text();
  EXPECT_FLOAT_EQ(DiskInfoProgressBar::ratio(0, 0), 0);
  // The ratio is the first figure over the sum of both: 1024 / (1024 + 3072) = 0.25. With both at
  // zero it is 0, not a division by zero.
  EXPECT_FLOAT_EQ(DiskInfoProgressBar::ratio(1024, 3072), 0.25f);
}

TEST_F(DownloadPage, BackStopsThePollAndTheTimersEndWithThePage) {
  struct Listener : DownloadManageViewDelegate {
    int backs = 0;
    void onBackwardFromDownloadButtonTaped(DownloadViewController&) override { ++backs; }
  };
  auto listener = std::make_shared<Listener>();
  fill(2);
  open();
  page->setDownManageViewDelegate(listener);
  tap({40, 23});
  EXPECT_EQ(listener->backs, 1);
  EXPECT_FALSE(page->queryDisplayInfoTimer->isValid());

  auto again = DownloadViewController::initWithFrameAndDelegate({0, 0, 1024, 768}, *tasks);
  // Long enough after appearing for the poll timer to exist. The test keeps only a weak pointer,
  // so it does not itself hold the timer alive once the page is gone.
  again->beginAppearance(true, false);
  kes::RunLoop::main().advance(0.3);
  std::weak_ptr<kes::Timer> poll = again->queryDisplayInfoTimer;
  again.reset();
  EXPECT_TRUE(!poll.lock() || !poll.lock()->isValid());
  kes::RunLoop::main().advance(2.0);   // a poll after the page went would crash here
}

TEST_F(DownloadPage, PicturesOfATileInEachStateAndTheToast) {
  const std::pair<int, double> looks[] = {{MediaDownloadStateDownloading, 0.46}, {MediaDownloadStatePaused, 0.31},
                                          {MediaDownloadStateWaiting, 0},        {MediaDownloadStateComplete, 1},
                                          {MediaDownloadStateFailed, 0.12},      {0, 0}};
  int n = 0;
  for (const auto& [state, percents] : looks) {
    auto info = task(n, state, percents);
    auto tile = std::make_shared<DownloadProgressView>();
    tile->name = info.mediaName;
    tile->hashID = info.hashID;
    tile->setProgress(percents);
    tile->setDownloadState(state);
    tile->fileSize = static_cast<float>(info.mediaSize);
    tile->createSubViews();
    tile->setSpeedDiscription("312KB/s");
    // The progress is set both before and after createSubViews, so it is given to the bare tile
    // and again to the built one. The second of virtual time then lets the look settle before the
    // picture.
    tile->setProgress(percents);
    kes::RunLoop::main().advance(1.0);
    const kes::Image shot = tile->snapshotImage();
    shot.writePng(shotPath("tile_state_" + std::to_string(state) + ".png"));
    // The bar's done part: orange while downloading, grey otherwise, none when complete.
    const kes::Color done = shot.pixelAt(102 + 10, 57 + 6);
    // The sampled pixel is 10 in from the bar's left end, so it tells something only when the done
    // part reaches that far. The looks with progress 0 are drawn to a picture but their colour is
    // not checked.
    if (state == MediaDownloadStateDownloading) {
      EXPECT_GT(done.red, done.blue + 0.5) << state;
    } else if (state == MediaDownloadStateComplete) {
      EXPECT_GT(done.red, 0.9) << "the card, no bar";
    } else if (percents > 0.1) {
      EXPECT_NEAR(done.red, 0.6, 0.02) << state;
    }
    ++n;
  }
  auto edit = std::make_shared<DownloadProgressView>();
  edit->name = "编辑中的样片";
  edit->setProgress(0.5);
  edit->setDownloadState(MediaDownloadStateDownloading);
  edit->fileSize = 300;
  edit->createSubViews();
  edit->prepareForDeleting();
  kes::RunLoop::main().advance(0.6);
  edit->snapshotImage().writePng(shotPath("tile_edit.png"));

  const std::string longName(60, 'W');
  // The width follows the name between two limits, 310 for a long one and 150 for an empty one,
  // and the toast stays centred: (1024 - 310) / 2 = 357 and (1024 - 150) / 2 = 437.
  EXPECT_EQ(KesNotifier::taskAddedFrame(longName), kes::Rect(357, 251, 310, 35));
  EXPECT_EQ(KesNotifier::taskAddedFrame(""), kes::Rect(437, 251, 150, 35));
  auto toast = KesNotifier::showTaskAdded("样片 第3集");
  ASSERT_EQ(toast->superview(), &screen());
  EXPECT_EQ(toast->title(), "已成功添加 样片 第3集");
  EXPECT_EQ(toast->accessoryView()->frame().x(), 12);
  EXPECT_EQ(toast->textLabel->frame().x(), 38);
  kes::RunLoop::main().advance(0.3);
  // By now the toast has risen 40 from its starting frame at 251.
  EXPECT_EQ(toast->presentationFrame().y(), 211);
  screen().layoutIfNeeded();
  screen().snapshotImage().writePng(shotPath("task_added_toast.png"));
  // This brings the total to 1.4 seconds, in the middle of the fade; at 1.7 the toast is gone.
  kes::RunLoop::main().advance(0.9 + 0.2);
  EXPECT_GT(toast->presentationAlpha(), 0.1);
  EXPECT_LT(toast->presentationAlpha(), 0.9);
  kes::RunLoop::main().advance(0.3);
  EXPECT_FALSE(toast->superview()) << "it removes itself once faded";
}

}  // namespace
