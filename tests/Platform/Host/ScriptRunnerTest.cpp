/*
 * Plays short scripts against a launched test application and reads the outcome back from the
 * delegate's counters, scroll offsets, logged lines and saved pictures. HeadlessTest builds a new
 * application and host for every test on the virtual clock, so a long scripted wait costs no real
 * time. Scripts go through ScriptRunner::runText, which returns 0 or kScriptError and leaves the
 * reason in lastError; some steps call the host directly instead. The last two tests do without
 * the fixture: one parses run flags, the other starts whole runs from script files through
 * HostMain.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HostTestSupport.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/Host/HostMain.h"
#include "Platform/Host/HostOptions.h"
#include "Platform/Host/ScriptRunner.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/Reachability.h"
#include "Platform/UIKit/Pasteboard.h"
#include "Platform/UIKit/ScrollView.h"
#include "tests/support/FixtureService.h"
#include "tests/support/VirtualClockTest.h"

namespace kes {
namespace {

// The host is built on a reference to the application, so it comes after launch in SetUp and goes
// first in TearDown. The fixture keeps its own hold on the delegate to read its counters.
class HeadlessTest : public testing::VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    delegate = std::make_shared<testing::TapCountingDelegate>();
    app = std::make_unique<Application>(delegate);
    app->launch();
    host = std::make_unique<HeadlessHost>(*app);
    dir = std::filesystem::path(KES_BINARY_DIR) / "tests" / "Platform" / "Host" / "headless";
    std::filesystem::create_directories(dir);
    // The sink captures this fixture, so the previous one is kept and must be put back before the
    // fixture dies.
    oldSink = Log::setSink([this](const std::string& line) { logged.push_back(line); });
  }
  void TearDown() override {
    // Goes first, so that lines logged while the host and application come down no longer land in
    // logged.
    Log::setSink(oldSink);
    host.reset();
    app.reset();
    VirtualClockTest::TearDown();
  }
  std::shared_ptr<testing::TapCountingDelegate> delegate;
  std::unique_ptr<Application> app;
  std::unique_ptr<HeadlessHost> host;
  std::filesystem::path dir;
  std::vector<std::string> logged;
  Log::Sink oldSink;
};

// Takes the keyboard and writes down what reaches it.
class Field : public View {
 public:
  std::string text;
  bool canBecomeFirstResponder() const override { return true; }
  void insertText(const std::string& t) override { text += t; }
  // Takes off one byte, not one character: the text must not be empty and must end in a
  // single-byte character. The script below only deletes the x it has just typed.
  void deleteBackward() override { text.pop_back(); }
  // The brackets mark pasted text, so the final comparison can tell it from typed text.
  void paste() override { text += "[" + Pasteboard::generalPasteboard().string() + "]"; }
};

TEST_F(HeadlessTest, ScriptDrivesTheProgramAndWritesAPicture) {
  auto field = std::make_shared<Field>();
  // The field must hold the keyboard before the script starts, or the type, key and paste commands
  // would not reach it.
  ASSERT_TRUE(field->becomeFirstResponder());
  int fired = 0;
  // Set before the script runs, so it is due by the end of "wait 570" however much time the taps
  // and the swipe took. The program is in the background during that wait.
  RunLoop::main().schedule(570, false, [&] { ++fired; });
  ScriptRunner runner(*host, dir.string());
  // The tap at 500, 500 falls outside the button and adds nothing to the count. Text after "type"
  // and "paste" runs to the end of the line, inner spaces included, and the relative picture name
  // is resolved against the directory given to the runner.
  const int rc = runner.runText(
      "# a comment\n"
      "\n"
      "tap 150 150\n"
      "tap 500 500\n"
      "swipe 150 150 160 160 0.2\n"
      "background\n"
      "wait 570\n"
      "foreground\n"
      "type 搜索 a b\n"
      "key return\n"
      "type x\n"
      "key backspace\n"
      "resign\n"
      "network none\n"
      "paste 粘贴 c\n"
      "screenshot shot.png\n"
      "quit\n"
      "tap 150 150\n");   // after quit: not run
  EXPECT_EQ(rc, 0) << runner.lastError();
  EXPECT_EQ(delegate->taps, 2);   // the tap and the short swipe both end inside
  EXPECT_EQ(fired, 1);            // wait on the virtual clock ran what fell due
  EXPECT_EQ(delegate->backgrounds, 1);
  EXPECT_EQ(delegate->foregrounds, 1);
  EXPECT_EQ(delegate->resigns, 2) << "once going to the background, once by resign";
  EXPECT_EQ(field->text, "搜索 a b\n[粘贴 c]") << "the typed text whole, the return key, x taken back, a paste";
  EXPECT_EQ(Reachability::reachabilityForInternetConnection()->currentReachabilityStatus(), Reachability::NotReachable);
  // The forced status is static and not tied to this fixture, so it is lifted here; otherwise
  // later tests would still see no network.
  Reachability::setForcedStatus(std::nullopt);
  EXPECT_TRUE(host->hasQuit());
  const Image shot = Image::imageWithContentsOfFile((dir / "shot.png").string());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot.size(), Size(1024, 768));
  // The first point lies on the red button, the second well away from it.
  EXPECT_GT(shot.pixelAt(150, 150).red, 0.9);
  EXPECT_NEAR(shot.pixelAt(600, 600).green, 0.8, 0.01);
}

// The wheel scrolls the innermost scroll view under the pointer that can
// move that way, and never lands as a touch on what lies under it.
TEST_F(HeadlessTest, TheWheelScrollsTheViewUnderThePointerAndNeverTaps) {
  // The outer view covers x 400 to 700 and y 100 to 500, and the inner one its top 200 points, so
  // the pointer at 500, 150 is over both. The inner view can scroll 400 - 200 = 200 points, the
  // outer 1200 - 400 = 800. The card fills the inner content, so a wheel turned into a touch would
  // show in cardTaps.
  auto outer = std::make_shared<ScrollView>(Rect(400, 100, 300, 400));
  outer->setContentSize(Size(300, 1200));
  auto inner = std::make_shared<ScrollView>(Rect(0, 0, 300, 200));
  inner->setContentSize(Size(300, 400));
  int cardTaps = 0;
  auto card = std::make_shared<Control>(Rect(0, 0, 300, 400));
  card->addTarget(ControlEventTouchUpInside, [&](Control&) { ++cardTaps; });
  inner->addSubview(card);
  outer->addSubview(inner);
  delegate->mainWindow->rootViewController()->view()->addSubview(outer);

  ScriptRunner runner(*host);
  ASSERT_EQ(runner.runText("wheel 500 150 0 2\nwait 1\n"), 0) << runner.lastError();
  EXPECT_EQ(inner->contentOffset(), Point(0, 2 * ScrollView::kWheelStep)) << "the inner list moves first";
  EXPECT_EQ(outer->contentOffset(), Point(0, 0));
  // The inner view stops at its limit of 200, and anything left of the five notches is not handed
  // on to the outer view.
  host->wheel({500, 150}, 0, 5);   // as far as it goes
  host->wait(1);
  EXPECT_EQ(inner->contentOffset(), Point(0, 200));
  EXPECT_EQ(outer->contentOffset(), Point(0, 0));
  host->wheel({500, 150}, 0, 1);   // the inner list at its end: the outer one takes the notch
  host->wait(1);
  EXPECT_EQ(inner->contentOffset(), Point(0, 200));
  EXPECT_EQ(outer->contentOffset(), Point(0, ScrollView::kWheelStep));
  host->wheel({150, 150}, 0, 1);   // over the plain button: nothing to scroll, nothing tapped
  host->wait(1);
  EXPECT_EQ(cardTaps, 0);
  EXPECT_EQ(delegate->taps, 0);
}

// Each script must fail with the exact message, which names the line and, for a known command, its
// usage.
TEST_F(HeadlessTest, BadLinesStopWithTheirNumber) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"tap 1 2\njump 3\n", "script line 2: unknown command 'jump'"},
      {"tap 1\n", "script line 1: bad argument: tap X Y"},
      {"tap 1 2x\n", "script line 1: bad argument: tap X Y"},
      {"\n\nwait -1\n", "script line 3: bad argument: wait SECONDS"},
      {"wait nan\n", "script line 1: bad argument: wait SECONDS"},
      {"swipe 1 2 3 4\n", "script line 1: bad argument: swipe X1 Y1 X2 Y2 SECONDS"},
      {"wheel 1 2 3\n", "script line 1: bad argument: wheel X Y NOTCHES_X NOTCHES_Y"},
      {"key escape\n", "script line 1: bad argument: key return|backspace"},
      {"network off\n", "script line 1: bad argument: network wifi|cellular|none"},
      {"resign now\n", "script line 1: bad argument: resign takes none"},
      {"type\n", "script line 1: bad argument: type TEXT"},
      {"paste\n", "script line 1: bad argument: paste TEXT"},
      {"background now\n", "script line 1: bad argument: background takes none"},
      {"settle -1\n", "script line 1: bad argument: settle SECONDS"},
      {"until-changed 0 0 0 10 1\n", "script line 1: bad argument: until-changed X Y WIDTH HEIGHT SECONDS"},
      {"screenshot\n", "script line 1: bad argument: screenshot PATH"},
  };
  // A new runner for each case keeps an earlier error from passing for this one; the host is
  // shared.
  for (const auto& c : cases) {
    ScriptRunner runner(*host);
    EXPECT_EQ(runner.runText(c.script), ScriptRunner::kScriptError) << c.script;
    EXPECT_EQ(runner.lastError(), c.error) << c.script;
  }
  EXPECT_EQ(delegate->taps, 0);
  ASSERT_FALSE(logged.empty());
  // Errors are logged as well as kept. The last logged line belongs to the last row of the table,
  // so this text must change with that row.
  EXPECT_EQ(logged.back(), "script line 1: bad argument: screenshot PATH");
}

TEST_F(HeadlessTest, PushDeliversTheFilesNoticeAndRefusesABadOne) {
  const auto good = dir / "notice.json";
  const auto list = dir / "list.json";
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // push reads it.
  std::ofstream(good) << R"({"aps": {"badge": 1}, "customdata": {"msgID": "42"}})";
  // Valid JSON, but an array: it gets past the parser and is refused for not being an object.
  std::ofstream(list) << "[1, 2]";
  ScriptRunner runner(*host);
  EXPECT_EQ(runner.runText("push " + good.string() + "\n"), 0) << runner.lastError();
  ASSERT_EQ(delegate->notices.size(), 1u);
  EXPECT_EQ(delegate->notices[0]["customdata"]["msgID"], "42");

  // The same runner is used again, and its line count starts over at 1 with each runText.
  EXPECT_EQ(runner.runText("push " + list.string() + "\n"), ScriptRunner::kScriptError);
  EXPECT_EQ(runner.lastError(), "script line 1: notice is not a JSON object");
  EXPECT_EQ(runner.runText("push /nonexistent/notice.json\n"), ScriptRunner::kScriptError);
  EXPECT_EQ(runner.lastError(), "script line 1: cannot read /nonexistent/notice.json");
  EXPECT_EQ(delegate->notices.size(), 1u);
}

// A request the virtual clock cannot hurry: settle waits for its end to be
// handled, and gives up, naming its line, when the limit comes first.
TEST_F(HeadlessTest, SettleWaitsUntilTheTransfersHaveEndedAndTheirEndsRan) {
  test::FixtureService service;
  service.start();
  // Counts successful ends only, so a cancelled or failed request leaves the count alone.
  struct Ends : HttpRequestDelegate {
    int count = 0;
    void requestFinished(const std::shared_ptr<HttpRequest>&) override { ++count; }
  };
  auto ends = std::make_shared<Ends>();
  // Starts the request at once and returns it, so that the caller can cancel it later.
  auto slow = [&](const char* seconds) {
    auto request = HttpRequest::make(service.baseUrl() + "/__slow?seconds=" + seconds);
    request->delegate = ends;
    request->startAsynchronous();
    return request;
  };
  auto first = slow("0.3");
  ScriptRunner runner(*host);
  EXPECT_EQ(runner.runText("settle 20\n"), 0) << runner.lastError();
  EXPECT_EQ(ends->count, 1);

  // Five seconds against a limit of 0.1: the settle must give up while the request is still under
  // way.
  auto second = slow("5");
  EXPECT_EQ(runner.runText("tap 1 1\nsettle 0.1\n"), ScriptRunner::kScriptError);
  EXPECT_EQ(runner.lastError(), "script line 2: the network did not come to rest within 0.1 s");
  // Left running, the request would hold up the next settle and its end would raise the count to
  // 2. Cancelled without a report, it leaves nothing to wait for and the count at 1.
  second->cancelWithoutReport();
  EXPECT_EQ(runner.runText("settle 20\n"), 0) << runner.lastError();
  EXPECT_EQ(ends->count, 1);
}

TEST_F(HeadlessTest, UntilChangedWaitsForThatPartOfTheScreenToChange) {
  const double start = RunLoop::main().now();
  // The blue cover has the same frame as the region watched below and goes over the red button, so
  // the pixels there do change.
  RunLoop::main().schedule(0.5, false, [&] {
    auto cover = std::make_shared<View>(Rect(100, 100, 200, 100));
    cover->setBackgroundColor(Color::blueColor());
    delegate->button->superview()->addSubview(cover);
  });
  ScriptRunner runner(*host);
  EXPECT_EQ(runner.runText("until-changed 100 100 200 100 20\n"), 0) << runner.lastError();
  EXPECT_GE(RunLoop::main().now() - start, 0.5) << "the clock moved on to the change";
  EXPECT_EQ(runner.runText("until-changed 500 500 100 100 0.2\nscreenshot x\n"), ScriptRunner::kScriptError)
      << "a part of the screen that stays as it is";
  EXPECT_EQ(runner.lastError(), "script line 1: the region did not change within 0.2 s");
}

TEST(HostOptions, ParsesTheRunFlags) {
  const char* argv[] = {"kestrova", "--headless", "--script", "s.txt", "--virtual-clock",
                        "--screenshot", "/tmp/shots", "--home", "/tmp/home", "--version", "--push", "n.json"};
  // The count must match the array: 12 entries, the program name included.
  const HostOptions o = HostOptions::parse(12, argv);
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.virtualClock);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.screenshotDir, "/tmp/shots");
  EXPECT_EQ(o.home, "/tmp/home");
  EXPECT_EQ(o.pushFile, "n.json");
  EXPECT_TRUE(o.error.empty());
  // A flag that follows --script is not taken as its value.
  const char* missing[] = {"kestrova", "--script", "--headless"};
  EXPECT_EQ(HostOptions::parse(3, missing).error, "--script needs a value");
  // With a count of 1 only the program name is read, which shows that headless is off by default.
  EXPECT_FALSE(HostOptions::parse(1, argv).headless);
}

TEST(HostMain, HeadlessRunWithAScriptReturnsItsStatus) {
  const auto dir = std::filesystem::path(KES_BINARY_DIR) / "tests" / "Platform" / "Host" / "main";
  std::filesystem::create_directories(dir);
  const auto good = dir / "good.script";
  const auto bad = dir / "bad.script";
  std::ofstream(good) << "wait 10\ntap 150 150\nscreenshot main.png\nquit\n";
  std::ofstream(bad) << "tap 150 150\nfly away\n";
  HostOptions o;
  o.headless = true;
  o.virtualClock = true;
  o.home = (dir / "home").string();
  o.screenshotDir = dir.string();
  o.script = good.string();
  auto delegate = std::make_shared<testing::TapCountingDelegate>();
  // The script's relative picture name ends up under screenshotDir.
  EXPECT_EQ(HostMain::run(o, delegate), 0);
  EXPECT_EQ(delegate->taps, 1);
  EXPECT_TRUE(std::filesystem::exists(dir / "main.png"));
  o.script = bad.string();
  // A new delegate for each run keeps tap counts apart. An unknown command and a script file that
  // does not exist give the same status.
  EXPECT_EQ(HostMain::run(o, std::make_shared<testing::TapCountingDelegate>()), ScriptRunner::kScriptError);
  o.script = (dir / "absent.script").string();
  EXPECT_EQ(HostMain::run(o, std::make_shared<testing::TapCountingDelegate>()), ScriptRunner::kScriptError);
  // No fixture cleans up here, so the shared main loop is cleared by hand for the next test.
  RunLoop::main().reset();
}

}  // namespace
}  // namespace kes
