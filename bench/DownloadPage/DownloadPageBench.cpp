// The download page with 500 tasks (posters from 30 distinct pictures of the
// fixture service): the main-thread time from making the page to its first
// frame with the grid shown, and the main-thread time of one 1 s poll, the
// frame it causes included, with nothing changed and with one task in view
// downloading. On the virtual clock: the page's own delays (0.01 s to build,
// 0.2 s to show the grid) are not counted.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Common/KesPrompt.h"
#include "Classes/Download/DownloadView.h"
#include "Classes/Download/DownloadViewController.h"
#include "Classes/Download/MediaDownloadState.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UIKit/Animator.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/DownloadTaskList.h"
#include "tests/support/TemporaryHome.h"

namespace {

using namespace kes;

constexpr int kTasks = 500;


kes::test::DownloadTaskList makeTasks() {
  kes::test::DownloadTaskList tasks;
  const int states[] = {MediaDownloadStatePaused, MediaDownloadStateComplete, MediaDownloadStateWaiting,
                        MediaDownloadStateFailed};
  for (int n = 0; n < kTasks; ++n) {
    MediaDownloadDisplayInfo info;
    info.hashID = "task" + std::to_string(n);
    info.mediaName = "样片 第" + std::to_string(n + 1) + "集";
    info.mediaType = "tv";
    info.imageURL = kes::test::fixturePosterUrl(n % 30 + 1);
    info.speedDiscription = "";
    info.downloadState = states[n % 4];
    info.mediaSize = 180 + n % 200;
    info.downloadedPercents = info.downloadState == MediaDownloadStateComplete ? 1.0 : 0.01 * (n % 90);
    tasks.list.push_back(info);
  }
  return tasks;
}

struct Screen {
  kes::test::TemporaryHome home;
  std::shared_ptr<Window> window;
  std::shared_ptr<kes::ViewController> root;
  Screen() {
    RunLoop::main().bindToCurrentThread();
    RunLoop::main().reset();
    RunLoop::main().useVirtualClock();
    Animator::reset();
    KesPrompt::sharedInstance().reset();
    kes::test::fixture();
    window = std::make_shared<Window>(kes::Screen::mainScreen().bounds());
    root = std::make_shared<kes::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
  }
  ~Screen() {
    window.reset();
    RunLoop::main().reset();
  }
  std::shared_ptr<DownloadViewController> open(kes::test::DownloadTaskList& tasks) const {
    auto page = DownloadViewController::initWithFrameAndDelegate({0, 0, 1024, 768}, tasks);
    root->view()->addSubview(page->view());
    page->beginAppearance(true, false);
    page->endAppearance(true, false);
    RunLoop::main().advance(0.25);
    return page;
  }
};

void BM_OpenWith500Tasks(benchmark::State& state) {
  Screen screen;
  kes::test::DownloadTaskList tasks = makeTasks();
  Image frame = Image::blank(1024, 768);
  for (auto _ : state) {
    auto page = screen.open(tasks);
    {
      Canvas canvas(frame);
      screen.window->renderScreen(canvas);
    }
    state.PauseTiming();
    page->view()->removeFromSuperview();
    page.reset();
    RunLoop::main().advance(2);   // the closed page's last posts and the prompt's fade
    KesPrompt::sharedInstance().reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenWith500Tasks)->Unit(benchmark::kMillisecond);

// One poll and, when it changed what shows, the frame the host then draws.
void pollOnce(DownloadViewController& page, Window& window, Image& frame, uint64_t& shown) {
  page.onQueryDispInfoTimer();
  if (View::displayGeneration() == shown) return;
  shown = View::displayGeneration();
  Canvas canvas(frame);
  window.renderScreen(canvas);
}

void pollBench(benchmark::State& state, bool oneDownloading) {
  Screen screen;
  kes::test::DownloadTaskList tasks = makeTasks();
  if (oneDownloading) tasks.list[1].downloadState = MediaDownloadStateDownloading;
  auto page = screen.open(tasks);
  RunLoop::main().advance(3);   // the posters in view arrive, the prompt fades
  Image frame = Image::blank(1024, 768);
  uint64_t shown = View::displayGeneration();
  page->queryDisplayInfoTimer->invalidate();   // polled by hand below
  int tick = 0;
  for (auto _ : state) {
    if (oneDownloading) {
      ++tick;
      tasks.list[1].downloadedPercents = 0.01 * (tick % 90);
      tasks.list[1].speedDiscription = std::to_string(100 + tick % 50) + "KB/s";
    }
    pollOnce(*page, *screen.window, frame, shown);
  }
}

void BM_PollNothingChanged(benchmark::State& state) { pollBench(state, false); }
BENCHMARK(BM_PollNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_PollOneTaskDownloading(benchmark::State& state) { pollBench(state, true); }
BENCHMARK(BM_PollOneTaskDownloading)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
