// Main-thread time of one frame of each busy screen of the real client
// against the fixture service, every picture of the screen shown: the
// highlights page, a list channel (the movie list), a detail page, search
// results and the download page with 13 tasks. Each case also writes its
// frame beside the program, so a person can see what was measured.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Common/KesPrompt.h"
#include "Classes/Download/DownloadProgressView.h"
#include "Classes/Download/DownloadView.h"
#include "Classes/Download/DownloadViewController.h"
#include "Classes/UI/MainView/Cards/ItemViewBase.h"
#include "Classes/UI/MainView/MenuManager.h"
#include "Classes/UI/MainView/PageView.h"
#include "Classes/UI/MainView/Search/SearchResultFactory.h"
#include "Classes/UI/MainView/Search/SearchResultItemView.h"
#include "Classes/UI/MainView/Search/SearchResultView.h"
#include "Classes/UI/MainView/Search/SearchResultViewController.h"
#include "Classes/UI/MainView/UILandscapeTableView.h"
#include "Classes/UI/MainView/ViewController.h"
#include "Classes/UI/MediaPage/MediaPageViewController.h"
#include "Classes/UI/MediaPage/MediaQualityCommentView.h"
#include "Classes/UI/MediaPage/MediaStagePhotoView.h"
#include "Classes/UI/Setting/countManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UIKit/Animator.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TableViewCell.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/DownloadTaskList.h"
#include "tests/support/NetworkState.h"
#include "tests/support/TemporaryHome.h"

namespace {

using namespace kes;

// The main screen as a user past the introduction sees it after launch.
struct ClientRun {
  // Declared first, so it is destroyed last: the temporary home still exists while the window and
  // screen are torn down and while the destructor runs the loop.
  kes::test::TemporaryHome home;
  std::shared_ptr<Window> window;
  // The leading colons pick the client's own class in the global namespace; with the using
  // directive above, the bare name could also mean kes::ViewController.
  std::shared_ptr<::ViewController> screen;

  // The cases share one process, and the benchmark library may call a case more than once to
  // settle its iteration count. So the process-wide state is put back here before the screen is
  // built, and no run starts from what the last one left.
  ClientRun() {
    RunLoop::main().bindToCurrentThread();
    RunLoop::main().reset();
    RunLoop::main().useRealClock();
    Animator::reset();
    kes::test::fixture().reset();
    kes::test::setNetworkReachable(true);
    KesPrompt::sharedInstance().reset();
    MenuManager::resetSharedInstance();
    UILandscapeTableView::resetItemPressPending();
    SearchResultFactory::shareInstance().resetForTesting();
    countManager::getInstance().pastIntroductionForTesting();
    window = std::make_shared<Window>(kes::Screen::mainScreen().bounds());
    screen = std::make_shared<::ViewController>();
    screen->init();
    window->setRootViewController(std::make_shared<NavigationController>(screen));
    window->makeKeyAndVisible();
  }
  // The window goes before the screen it shows. The short run of the loop afterwards lets work
  // still queued by the closed screen finish while home exists, not in the next case.
  ~ClientRun() {
    SearchResultFactory::shareInstance().resetForTesting();
    window.reset();
    screen.reset();
    RunLoop::main().runFor(0.05);
  }
  // The cast is not checked: it holds because the constructor makes a NavigationController the
  // window's root, so a case must not replace that root.
  NavigationController& navigation() const { return *std::dynamic_pointer_cast<NavigationController>(window->rootViewController()); }
  static bool waitFor(const std::function<bool()>& done, double seconds = 20) {
    return RunLoop::main().runUntil(done, seconds);
  }
  // Lets spinners and slides end, so the frame is the screen at rest.
  static bool settle() {
    // The fixed wait comes first because an animation may start only a little after the last
    // picture arrives; asking at once could find none running and end too early.
    RunLoop::main().runFor(0.4);
    return waitFor([] { return !Animator::hasRunningAnimations(); }, 5);
  }
  // Returns the page only when exactly one cell is visible. While two channels share the screen
  // during a slide, or before the cell has content, the result is null and a caller that polls
  // simply goes on waiting.
  std::shared_ptr<PageView> shownPage() const {
    auto cells = screen->listpageView->tableView->visibleCells();
    if (cells.size() != 1 || cells[0]->contentView().subviews().empty()) return nullptr;
    return std::dynamic_pointer_cast<PageView>(cells[0]->contentView().subviews()[0]);
  }
  // True once the named channel is current, its page has exactly the expected number of cards and
  // each card has its picture. The count is exact, so a change in the fixture's data makes the
  // wait run out instead of measuring another screen.
  bool channelShown(const std::string& key, size_t cards) const {
    auto& table = *screen->listpageView;
    if (table.QA[2] != "init" || table.QA[0] != key) return false;
    auto page = shownPage();
    if (!page || page->items.size() != cards) return false;
    for (const auto& item : page->items) {
      auto card = std::dynamic_pointer_cast<ItemViewBase>(item);
      if (!card || !card->pictureView() || card->pictureView()->image().isNull()) return false;
    }
    return true;
  }
};

// The target image is made once, outside the timed loop, while making the Canvas counts in each
// frame. The picture is drawn again and written after the loop has ended, so the PNG work is not
// in the result.
void renderFrames(benchmark::State& state, Window& window, const std::string& picture) {
  Image frame = Image::blank(1024, 768);
  for (auto _ : state) {
    Canvas canvas(frame);
    window.renderScreen(canvas);
    benchmark::DoNotOptimize(frame.surface());
  }
  window.renderScreen().writePng(picture);
}

void BM_HighlightsPageFrame(benchmark::State& state) {
  ClientRun run;
  // The highlights channel is what the client shows after launch, so nothing has to be selected
  // here. SkipWithError only marks the run as failed; the return is what keeps a half-loaded
  // screen from being measured.
  if (!run.waitFor([&] { return run.channelShown("selective", 8); }) || !run.settle()) {
    state.SkipWithError("the highlights page did not load");
    return;
  }
  renderFrames(state, *run.window, "render-bench-highlights.png");
}
BENCHMARK(BM_HighlightsPageFrame)->Unit(benchmark::kMillisecond);

void BM_ListChannelFrame(benchmark::State& state) {
  ClientRun run;
  // Waits for the first channel to finish loading before switching, so its pictures do not arrive
  // during the measured frames.
  if (!run.waitFor([&] { return run.channelShown("selective", 8); })) {
    state.SkipWithError("the highlights page did not load");
    return;
  }
  run.screen->sendChannelKey("movie");
  // The old page may still be on screen just after the switch; the key and the 15 cards, against 8
  // on the highlights page, tell the two apart.
  if (!run.waitFor([&] { return run.channelShown("movie", 15); }) || !run.settle()) {
    state.SkipWithError("the movie list did not load");
    return;
  }
  renderFrames(state, *run.window, "render-bench-list-channel.png");
}
BENCHMARK(BM_ListChannelFrame)->Unit(benchmark::kMillisecond);

void BM_DetailPageFrame(benchmark::State& state) {
  ClientRun run;
  if (!run.waitFor([&] { return run.channelShown("selective", 8); })) {
    state.SkipWithError("the highlights page did not load");
    return;
  }
  auto page = std::make_shared<MediaPageViewController>();
  page->setMediaName("样片");
  page->setMediaId("10028");
  page->setDelegate(run.screen);
  run.navigation().pushViewController(page, false);
  // The parts of the page are filled in as replies arrive, so each pointer is tested before it is
  // used, and at least one comment cell must exist.
  const bool loaded = run.waitFor([&] {
    return page->mediaEntity && page->stagephotoView && page->stagephotoView->isLoaded() && page->qualityCmtView &&
           !page->qualityCmtView->cells.empty();
  });
  if (!loaded || !run.settle()) {
    state.SkipWithError("the detail page did not load");
    return;
  }
  renderFrames(state, *run.window, "render-bench-detail-page.png");
}
BENCHMARK(BM_DetailPageFrame)->Unit(benchmark::kMillisecond);

void BM_SearchResultsFrame(benchmark::State& state) {
  ClientRun run;
  if (!run.waitFor([&] { return run.channelShown("selective", 8); })) {
    state.SkipWithError("the highlights page did not load");
    return;
  }
  SearchResultFactory::shareInstance().createSRView("江", "all");
  // The controller is fetched afresh at each check, since it may not exist yet when the wait
  // begins. It must also be on top of the navigation stack, so results that are built but not yet
  // shown do not pass.
  auto filled = [&] {
    auto results = SearchResultFactory::shareInstance().srViewController;
    if (!results || run.navigation().topViewController() != results) return false;
    auto cells = results->srTableView->visibleCells();
    if (cells.size() != 1 || cells[0]->contentView().subviews().empty()) return false;
    auto shown = std::dynamic_pointer_cast<SearchResultView>(cells[0]->contentView().subviews()[0]);
    if (!shown || shown->itemViews.size() != 6) return false;
    for (const auto& card : shown->itemViews)
      if (!card->mid || card->pic->image().isNull()) return false;
    return true;
  };
  if (!run.waitFor(filled) || !run.settle()) {
    state.SkipWithError("the search results did not load");
    return;
  }
  renderFrames(state, *run.window, "render-bench-search-results.png");
}
BENCHMARK(BM_SearchResultsFrame)->Unit(benchmark::kMillisecond);

// The download page over a task list of 13 tasks in every state, its
// posters from the fixture service.
void BM_DownloadPageFrame(benchmark::State& state) {
  ClientRun run;
  if (!run.waitFor([&] { return run.channelShown("selective", 8); })) {
    state.SkipWithError("the highlights page did not load");
    return;
  }
  // Declared before the page that uses it as its delegate, so the list outlives the local page
  // pointer.
  kes::test::DownloadTaskList tasks;
  // One entry for each task: the loop below indexes it up to 12, so the length and the loop's
  // bound must change together.
  const int states[] = {1, 3, 3, 2, 4, 5, 4, 2, 3, 4, 5, 2, 3};
  for (int n = 0; n < 13; ++n) {
    MediaDownloadDisplayInfo info;
    info.hashID = "task" + std::to_string(n);
    // Tasks 0, 3, 6, 9 and 12 get the long name, so the frame includes titles of both lengths.
    info.mediaName = n % 3 == 0 ? "一部名字很长很长的电视连续剧 第" + std::to_string(n + 1) + "集" : "样片 第" + std::to_string(n + 1) + "集";
    info.mediaType = "tv";
    info.imageURL = kes::test::fixturePosterUrl(n + 1);
    info.speedDiscription = "256KB/s";
    info.downloadState = states[n];
    info.mediaSize = 180 + 20 * n;
    // State 4 is shown as fully downloaded. The others rise by 0.07 a task, from 0.07 for the
    // first to 0.91 for the last, and so stay below 1.
    info.downloadedPercents = states[n] == 4 ? 1.0 : 0.07 * (n + 1);
    tasks.list.push_back(info);
  }
  auto page = DownloadViewController::initWithFrameAndDelegate({0, 0, 1024, 768}, tasks);
  run.navigation().pushViewController(page, false);
  const bool shown = run.waitFor([&] {
    // The size test also guards the indexing below. All 13 entries must exist, but the wait asks
    // for the posters of the first 12 only.
    if (!page->downloadView || page->downloadView->subControlArray.size() != 13) return false;
    for (size_t i = 0; i < 12; ++i)
      if (page->downloadView->subControlArray[i]->posterImageView->image().isNull()) return false;
    return true;
  });
  if (!shown || !run.settle()) {
    state.SkipWithError("the download page did not show its posters");
    return;
  }
  renderFrames(state, *run.window, "render-bench-download-page.png");
  // Takes the page off the stack while tasks still exists. Locals are destroyed in reverse order,
  // so run, and the navigation stack with it, outlives tasks.
  run.navigation().popViewControllerAnimated(false);
}
BENCHMARK(BM_DownloadPageFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
