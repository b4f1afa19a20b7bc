// The cost of one frame of a full screen: a grey page of 48 cards (picture,
// two lines of Chinese text, a border), a title bar and a turned table, as
// the main screen has them; and a frame of the real main screen showing the
// highlights page of the fixture service with its pictures loaded.
#include <benchmark/benchmark.h>

#include "Classes/UI/MainView/Cards/ItemViewBase.h"
#include "Classes/UI/MainView/PageView.h"
#include "Classes/UI/MainView/UILandscapeTableView.h"
#include "Classes/UI/MainView/ViewController.h"
#include "Platform/UIKit/NavigationController.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/NetworkState.h"
#include "tests/support/TemporaryHome.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"

namespace {

using namespace kes;

class PictureView : public View {
 public:
  PictureView(const Rect& frame, Image image) : View(frame), image_(std::move(image)) {}
  void draw(Canvas& canvas, const Rect& rect) override { canvas.drawImage(image_, rect); }

 private:
  Image image_;
};

class TextView : public View {
 public:
  TextView(const Rect& frame, std::string text) : View(frame), text_(std::move(text)) {}
  void draw(Canvas& canvas, const Rect& rect) override {
    canvas.drawText(text_, rect, Font::fontWithName("HelveticaNeue", 14), Color::blackColor(), TextAlignment::Left,
                    LineBreakMode::TailTruncation, 1);
  }

 private:
  std::string text_;
};

struct Screen {
  std::shared_ptr<Window> window;
  std::shared_ptr<kes::ViewController> root;
};

Screen build() {
  Screen s;
  s.window = std::make_shared<Window>(kes::Screen::mainScreen().bounds());
  s.root = std::make_shared<kes::ViewController>();
  s.window->setRootViewController(s.root);
  s.window->makeKeyAndVisible();
  auto& page = s.root->view();
  page->setBackgroundColor(Color::colorWithWhite(0.8, 1));

  Image poster = Image::blank(90, 120, Color::rgb255(40, 90, 160));
  {
    Canvas c(poster);
    c.fillLinearGradient(Rect(0, 0, 90, 120), {0, 0}, {0, 120},
                         {{0, Color::rgb255(40, 90, 160)}, {1, Color::rgb255(200, 80, 40)}});
  }
  auto bar = std::make_shared<View>(Rect(0, 0, 1024, 49));
  bar->setBackgroundColor(Color::colorWithWhite(0.2, 1));
  bar->addSubview(std::make_shared<TextView>(Rect(400, 12, 224, 25), "岚舟精选"));
  page->addSubview(bar);

  auto table = std::make_shared<View>(Rect(0, 50, 1024, 675));
  table->setTransform(AffineTransform::makeRotation(-1.5707964));
  table->setFrame(Rect(0, 50, 1024, 675));
  table->setClipsToBounds(true);
  auto content = std::make_shared<View>(Rect(0, 0, 1024, 675));
  content->setTransform(AffineTransform::makeRotation(1.5707964));
  content->setFrame(Rect(0, 0, 675, 1024));
  table->addSubview(content);
  page->addSubview(table);

  for (int i = 0; i < 48; ++i) {
    const double x = 12 + (i % 8) * 126, y = 10 + (i / 8) * 110;
    auto card = std::make_shared<View>(Rect(x, y, 118, 100));
    card->setBackgroundColor(Color::whiteColor());
    card->layer().setBorderWidth(1);
    card->layer().setBorderColor(Color::colorWithWhite(0.9333, 1));
    card->addSubview(std::make_shared<PictureView>(Rect(4, 4, 45, 60), poster));
    card->addSubview(std::make_shared<TextView>(Rect(52, 6, 62, 18), "让子弹飞"));
    card->addSubview(std::make_shared<TextView>(Rect(52, 28, 62, 18), "8.5|2010"));
    content->addSubview(card);
  }
  return s;
}

void BM_FullScreenFrame(benchmark::State& state) {
  RunLoop::main().bindToCurrentThread();
  Screen s = build();
  Image frame = Image::blank(1024, 768);
  for (auto _ : state) {
    Canvas canvas(frame);
    s.window->renderScreen(canvas);
    benchmark::DoNotOptimize(frame.surface());
  }
}
BENCHMARK(BM_FullScreenFrame)->Unit(benchmark::kMillisecond);

// Writes the benchmarked frame once, so a person can see what was measured.
void BM_WriteFrame(benchmark::State& state) {
  RunLoop::main().bindToCurrentThread();
  Screen s = build();
  for (auto _ : state) benchmark::DoNotOptimize(s.window->renderScreen().writePng("render-bench-frame.png"));
}
BENCHMARK(BM_WriteFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HitTestThroughTurnedTable(benchmark::State& state) {
  RunLoop::main().bindToCurrentThread();
  Screen s = build();
  const Point p = s.window->windowPointFromScreen({500, 400});
  for (auto _ : state) benchmark::DoNotOptimize(s.window->hitTest(p, nullptr));
}
BENCHMARK(BM_HitTestThroughTurnedTable);

// The highlights page as a user sees it after the launch picture: the real
// main screen against the fixture service, every card's picture shown.
struct MainScreenRun {
  kes::test::TemporaryHome home;
  std::shared_ptr<Window> window;
  std::shared_ptr<::ViewController> screen;
  bool ready = false;

  MainScreenRun() {
    RunLoop::main().bindToCurrentThread();
    RunLoop::main().useRealClock();
    kes::test::fixture();
    kes::test::setNetworkReachable(true);
    window = std::make_shared<Window>(kes::Screen::mainScreen().bounds());
    screen = std::make_shared<::ViewController>();
    screen->init();
    window->setRootViewController(std::make_shared<NavigationController>(screen));
    window->makeKeyAndVisible();
    ready = RunLoop::main().runUntil([&] { return picturesShown(); }, 20);
    RunLoop::main().runFor(0.5);   // the wait spinner fades out
  }
  bool picturesShown() const {
    auto cells = screen->listpageView->tableView->visibleCells();
    if (cells.size() != 1 || cells[0]->contentView().subviews().empty()) return false;
    auto page = std::dynamic_pointer_cast<PageView>(cells[0]->contentView().subviews()[0]);
    if (!page || page->items.size() != 8) return false;
    for (const auto& item : page->items) {
      auto card = std::dynamic_pointer_cast<ItemViewBase>(item);
      if (!card || !card->pictureView() || card->pictureView()->image().isNull()) return false;
    }
    return true;
  }
};

void BM_HighlightsPageFrame(benchmark::State& state) {
  MainScreenRun run;
  if (!run.ready) {
    state.SkipWithError("the highlights page did not load");
    return;
  }
  Image frame = Image::blank(1024, 768);
  for (auto _ : state) {
    Canvas canvas(frame);
    run.window->renderScreen(canvas);
    benchmark::DoNotOptimize(frame.surface());
  }
  run.window->renderScreen().writePng("render-bench-highlights.png");
}
BENCHMARK(BM_HighlightsPageFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
