// The web view on the browser engine against the fixture service: the
// advertiser page laid out and run as a browser does (columns side by side,
// the styled button, the title its script sets, its alert on a tap), the
// survey's confirmation declined without a dialog, failures for a server
// error, an unreachable host and a non-web address, a followed link, a drag
// that scrolls, a wide page scaled to fit, and a hanging page and a crashed
// web process ending in the failure path while the main loop goes on.
#include "Platform/Net/WebView.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "Platform/Net/WebEnginePage.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"
#include "tests/Platform/Net/NetTestSupport.h"

namespace {

using namespace kes;
using kes::test::waitFor;

// Where the fixture's advertiser page puts things in a 1024 x 722 view.
constexpr Point kFirstColumn{100, 150};
// The three column probes share y 150, so three different colours there mean the columns stand
// side by side and not one under another.
constexpr Point kSecondColumn{512, 150};
constexpr Point kThirdColumn{920, 150};
// Page coordinates, like the other probes: pixel() uses them as they are, while tap() adds the
// view's origin.
constexpr Point kButton{124, 263};
constexpr Point kLink{275, 263};

// Keeps the callbacks as strings in order of arrival. Tests compare the whole list, so a missing,
// repeated or misplaced callback fails as well as a wrong one.
struct PageListener : WebViewDelegate {
  std::vector<std::string> events;
  HttpError lastError;
  bool allowLinks = true;
  bool webViewShouldStartLoadWithRequest(WebView&, const std::string& url, WebViewNavigationType) override {
    // Recorded before the answer is given, so a refused navigation leaves its trace too.
    events.push_back("should:" + url);
    return allowLinks;
  }
  void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
  void webViewDidFinishLoad(WebView& view) override {
    // The title is read at the moment of finishing, so it shows what the page's scripts had set by
    // then.
    events.push_back("finish:" + view.stringByEvaluatingJavaScriptFromString("document.title"));
  }
  void webViewDidFailLoadWithError(WebView&, const HttpError& error) override {
    // Set before the event is pushed, and kept until the next failure; read it only after checking
    // that "fail" came.
    lastError = error;
    events.push_back("fail");
  }
};

// Compares the three colour channels and ignores alpha. The default tolerance of 0.08 is about 20
// steps of 255, which leaves room for small rendering differences but not for another of the
// fixture's colours.
bool near(Color a, Color b, double tolerance = 0.08) {
  return std::abs(a.red - b.red) < tolerance && std::abs(a.green - b.green) < tolerance &&
         std::abs(a.blue - b.blue) < tolerance;
}

std::string describe(Color c) {
  return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// The engine's web processes that descend from this test program.
std::vector<pid_t> webProcesses() {
  // Both maps are filled in one pass before any ancestry is followed, because a parent may be
  // listed after its child.
  std::map<pid_t, pid_t> parents;
  std::map<pid_t, std::string> names;
  DIR* proc = opendir("/proc");
  // When /proc cannot be opened the loop does not run and the result is empty.
  while (dirent* entry = proc ? readdir(proc) : nullptr) {
    const pid_t pid = pid_t(std::atoi(entry->d_name));
    // Entries that are not processes, such as "self", turn into 0 and are skipped.
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
    std::string line;
    // A process can end between the listing and this read; it is left out.
    if (!std::getline(stat, line)) continue;
    // The name stands in parentheses and may itself hold spaces or parentheses, hence the first
    // '(' and the last ')'. From "12 (a) b) S 7" the name is "a) b".
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    names[pid] = line.substr(open + 1, close - open - 1);
    // Two characters on from ')' lies the state letter, followed by the parent's pid.
    std::istringstream rest(line.substr(close + 2));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    parents[pid] = parent;
  }
  if (proc) closedir(proc);
  std::vector<pid_t> found;
  for (const auto& [pid, name] : names) {
    // Linux cuts this name to 15 characters, so the final "s" of WebKitWebProcess is missing and a
    // prefix is compared.
    if (name.rfind("WebKitWebProces", 0) != 0) continue;
    // Climbs through all ancestors, since the web process need not be a direct child. A pid that
    // was not recorded reads as 0 and ends the climb. Reading with [] may add to `parents`, which
    // is harmless because the outer loop runs over `names`.
    for (pid_t up = parents[pid]; up > 1; up = parents[up])
      if (up == getpid()) {
        found.push_back(pid);
        break;
      }
  }
  return found;
}

class WebViewTest : public kes::test::FixtureServiceTest {
 protected:
  void SetUp() override {
    FixtureServiceTest::SetUp();
    view->setDelegate(listener);
    // The handlers belong to the class and not to one view, and these capture the fixture, so
    // TearDown must replace them before the fixture is gone.
    WebView::setScriptDialogHandlers([this](const std::string& m) { dialogs.push_back("alert:" + m); },
                                     [this](const std::string& m) {
                                       dialogs.push_back("confirm:" + m);
                                       // The answer the page's confirm() gets: declined.
                                       return false;
                                     });
    // The view has to sit in a window, because tap() and the drag test send their touches through
    // the window.
    root->view()->addSubview(view);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    WebView::setScriptDialogHandlers([](const std::string&) {}, [](const std::string&) { return false; });
    // The limit is shared by all pages; the hanging page test shortens it, and this puts it back
    // for the tests that follow.
    WebEnginePage::setLoadTimeLimit(30);
  }
  // Returns true once the load is over, whether it succeeded or failed; the events tell which.
  // They are cleared first so that each load is compared from an empty list, but `dialogs` and
  // lastError carry over from earlier loads.
  bool loadAndWait(const std::string& url, double seconds = 30) {
    listener->events.clear();
    view->loadRequest(url);
    return waitFor([&] { return !view->isLoading(); }, seconds);
  }
  static bool askedFor(const std::string& path) {
    for (const auto& r : service->requests())
      if (r["path"] == path) return true;
    return false;
  }
  std::string page(const std::string& name) const { return service->baseUrl() + "/pages/" + name; }
  Color pixel(Point at) const { return view->snapshotImage().pixelAt(int(at.x), int(at.y)); }
  // Takes a new snapshot at each check, so a test need not assume that the page is painted the
  // moment its load ends.
  bool waitForPixel(Point at, Color want) {
    return waitFor([&] { return near(pixel(at), want); }, 10);
  }
  void tap(Point at) {   // a point of the page; the view lies below the 46-point bar
    // The button at (124, 263) of the page is at (124, 309) on the screen.
    const Point onScreen{at.x + view->frame().origin.x, at.y + view->frame().origin.y};
    // touchDown returns the finger that touchUp needs, and as an argument it runs first, so this
    // one line is a whole tap.
    window->touchUp(window->touchDown(onScreen), onScreen);
  }

  kes::test::TemporaryHome home;
  // Top 46 and height 722 end at 768.
  std::shared_ptr<WebView> view = std::make_shared<WebView>(Rect(0, 46, 1024, 722));
  std::shared_ptr<PageListener> listener = std::make_shared<PageListener>();
  std::shared_ptr<Window> window = std::make_shared<Window>(Screen::mainScreen().bounds());
  std::shared_ptr<ViewController> root = std::make_shared<ViewController>();
  std::vector<std::string> dialogs;
};

TEST_F(WebViewTest, ShowsTheAdvertiserPageAsABrowserLaysItOut) {
  ASSERT_TRUE(loadAndWait(page("advert.html")));
  // There is no "should:" entry: a load the program starts itself does not ask the delegate, a
  // tapped link does.
  EXPECT_EQ(listener->events, (std::vector<std::string>{"start", "finish:夏日片单 · 会员特惠"}))
      << "the title the page's script set";
  // No dialog has come from loading alone, so the alert further down can only be the tap's doing.
  EXPECT_TRUE(dialogs.empty());

  // Waits for the paint first; the single snapshot taken next serves all the colour checks below.
  ASSERT_TRUE(waitForPixel(kButton, Color::rgb255(0xff, 0x7a, 0x00))) << "the styled button: " << describe(pixel(kButton));
  const Image shot = view->snapshotImage();
  shot.writePng(std::string(KES_BINARY_DIR) + "/tests/Platform/Net/web-view-advert.png");
  EXPECT_TRUE(near(shot.pixelAt(int(kFirstColumn.x), int(kFirstColumn.y)), Color::rgb255(0xd9, 0x43, 0x3b)));
  EXPECT_TRUE(near(shot.pixelAt(int(kSecondColumn.x), int(kSecondColumn.y)), Color::rgb255(0x2f, 0x7f, 0xd8)));
  EXPECT_TRUE(near(shot.pixelAt(int(kThirdColumn.x), int(kThirdColumn.y)), Color::rgb255(0x2e, 0x9e, 0x58)))
      << "three columns side by side";
  // A point beside the page's coloured parts, compared exactly because it is plain background.
  EXPECT_EQ(shot.pixelAt(600, 500), Color::whiteColor());

  tap(kButton);
  ASSERT_TRUE(waitFor([&] { return !dialogs.empty(); }, 10));
  EXPECT_EQ(dialogs, std::vector<std::string>{"alert:领取成功，欢迎光临！"});
  // An alert raised from evaluated script goes to the handler and returns, so the call ends
  // without anyone closing a dialog. Its result is undefined, which arrives as an empty string.
  EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("window.alert('x')"), "");
}

TEST_F(WebViewTest, TheSurveysConfirmationIsDeclinedAtOnce) {
  ASSERT_TRUE(loadAndWait(page("survey.html")));
  // The confirmation is asked while the page loads, so the answer is already in the title when the
  // load finishes.
  EXPECT_EQ(dialogs, std::vector<std::string>{"confirm:您愿意花一分钟参加满意度调查吗？"});
  EXPECT_EQ(listener->events, (std::vector<std::string>{"start", "finish:已取消调查"})) << "the page was told no";
}

TEST_F(WebViewTest, FailsForAServerErrorAnUnreachableHostAndANonWebAddress) {
  service->fault("/pages/advert.html", "status500");
  ASSERT_TRUE(loadAndWait(page("advert.html")));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"start", "fail"}));
  // Only the status number is looked for, so the rest of the wording can change freely.
  EXPECT_NE(listener->lastError.description.find("500"), std::string::npos) << listener->lastError.description;
  EXPECT_TRUE(dialogs.empty());

  ASSERT_TRUE(loadAndWait("http://127.0.0.1:" + std::to_string(kes::test::closedPort()) + "/pages/advert.html"));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"start", "fail"}));
  EXPECT_EQ(listener->lastError.code, HttpErrorCode::ConnectionFailure);

  // Even an address refused for its scheme reports "start" before "fail", so a delegate can pair
  // the two in every kind of failure tested here.
  ASSERT_TRUE(loadAndWait("file:///etc/passwd"));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"start", "fail"}));
  EXPECT_EQ(listener->lastError.code, HttpErrorCode::InvalidAddress);
}

TEST_F(WebViewTest, ATappedLinkLoadsItsPageUnlessTheDelegateRefuses) {
  ASSERT_TRUE(loadAndWait(page("advert.html")));
  // Once the button is painted the layout is in place, and the tap below meets the link where
  // kLink expects it.
  ASSERT_TRUE(waitForPixel(kButton, Color::rgb255(0xff, 0x7a, 0x00)));

  listener->allowLinks = false;
  listener->events.clear();
  tap(kLink);
  ASSERT_TRUE(waitFor([&] { return !listener->events.empty(); }, 10));
  // Time for a load that ignored the refusal to show itself as a "start" event.
  RunLoop::main().runFor(0.3);
  EXPECT_EQ(listener->events, std::vector<std::string>{"should:" + page("second.html")});
  EXPECT_FALSE(view->isLoading());

  listener->allowLinks = true;
  listener->events.clear();
  tap(kLink);
  // isLoading() can still be false just after the tap, so the wait is for the "finish:" event and
  // not for the end of loading.
  ASSERT_TRUE(waitFor([&] { return !listener->events.empty() && listener->events.back().rfind("finish:", 0) == 0; }, 20));
  EXPECT_EQ(listener->events,
            (std::vector<std::string>{"should:" + page("second.html"), "start", "finish:更多片单"}));
}

TEST_F(WebViewTest, ADragScrollsThePage) {
  ASSERT_TRUE(loadAndWait(page("long.html")));
  const Point probe{512, 300};
  ASSERT_TRUE(waitForPixel(probe, Color::rgb255(0xd9, 0x43, 0x3b))) << "the page's red top: " << describe(pixel(probe));
  // The same shift as in tap(), needed here because the drag is made of separate touch calls.
  auto onScreen = [&](Point at) { return Point{at.x + view->frame().origin.x, at.y + view->frame().origin.y}; };
  const int finger = window->touchDown(onScreen({512, 600}));
  // Ten moves of 50 points, from 600 up to 100, make a drag of 500. The probe at 300 should then
  // show what lay at 800 of the page.
  for (double y = 550; y >= 100; y -= 50) window->touchMove(finger, onScreen({512, y}));
  window->touchUp(finger, onScreen({512, 100}));
  EXPECT_TRUE(waitForPixel(probe, Color::rgb255(0x2f, 0x7f, 0xd8)))
      << "500 points further down the page is blue: " << describe(pixel(probe));
  // The two events are the "start" and "finish" of the first load.
  EXPECT_EQ(listener->events.size(), 2u) << "a drag follows no link";
}

TEST_F(WebViewTest, APageWiderThanTheViewIsScaledToFitWhenAsked) {
  // The fitted page is drawn at 1024 / 2048 = 0.5, so x 900 of the view shows x 1800 of the page,
  // which is in its right half.
  const Point right{900, 200};   // red at full size, blue when the 2048-pixel page fits
  ASSERT_TRUE(loadAndWait(page("wide.html")));
  EXPECT_TRUE(waitForPixel(right, Color::rgb255(0xd9, 0x43, 0x3b))) << describe(pixel(right));

  // The page is loaded again after the setting changes, with everything else the same, so the
  // different colour comes from the scaling.
  view->setScalesPageToFit(true);
  ASSERT_TRUE(loadAndWait(page("wide.html")));
  EXPECT_TRUE(waitForPixel(right, Color::rgb255(0x2f, 0x7f, 0xd8))) << describe(pixel(right));
  EXPECT_TRUE(near(pixel({100, 200}), Color::rgb255(0xd9, 0x43, 0x3b))) << "the left half beside it";
}

TEST_F(WebViewTest, StoppingALoadReportsNothing) {
  // The delay keeps the answer back, so the load is still pending when it is stopped.
  service->fault("/pages/advert.html", "delay", 2);
  view->loadRequest(page("advert.html"));
  view->stopLoading();
  RunLoop::main().runFor(0.5);
  // The "start" had already been told; stopping adds neither a finish nor a failure.
  EXPECT_EQ(listener->events, std::vector<std::string>{"start"});
  EXPECT_FALSE(view->isLoading());
}

// A page that never answers and a web process that dies each end in the
// failure path, the main loop running its timers meanwhile, and the next
// page loads as usual.
TEST_F(WebViewTest, AHangingPageAndACrashedWebProcessFailTheLoad) {
  int ticks = 0;
  // Counts the main loop's turns while a page hangs. Blocking the loop would stop the count.
  auto ticker = RunLoop::main().schedule(0.05, true, [&] { ++ticks; });

  // Shorter than the 5 s delay set next, so the time limit ends the load and not the server's
  // answer.
  WebEnginePage::setLoadTimeLimit(1.5);
  service->fault("/pages/advert.html", "delay", 5, 1);
  ASSERT_TRUE(loadAndWait(page("advert.html"), 10));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"start", "fail"}));
  EXPECT_EQ(listener->lastError.code, HttpErrorCode::TimedOut);
  // 1.5 s hold about 30 ticks of 0.05 s; asking for more than 10 leaves room for a slow machine.
  EXPECT_GT(ticks, 10) << "the main loop ran on while the page hung";

  // With the limit back at 30 s and a delay of 3 s, the failure that follows can only come from
  // the killed process.
  WebEnginePage::setLoadTimeLimit(30);
  service->fault("/pages/survey.html", "delay", 3, 1);
  // Cleared by hand because loadAndWait() would block until the end, and this test has to act in
  // the middle of the load.
  listener->events.clear();
  view->loadRequest(page("survey.html"));
  // Ended once it has asked for the page (not while it is being started).
  ASSERT_TRUE(waitFor([&] { return askedFor("/pages/survey.html"); }, 10));
  RunLoop::main().runFor(0.3);
  ASSERT_FALSE(webProcesses().empty()) << "the page's web process runs";
  // webProcesses() lists descendants of this program only, so engines run by other programs on the
  // machine are left alone.
  for (pid_t pid : webProcesses()) ::kill(pid, SIGKILL);
  ASSERT_TRUE(waitFor([&] { return !view->isLoading(); }, 10));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"start", "fail"}));

  // The same view is used again, which shows that it recovers from the lost process.
  ASSERT_TRUE(loadAndWait(page("advert.html")));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"start", "finish:夏日片单 · 会员特惠"}));
  // The repeating timer writes to the local `ticks`, so it must not outlive this test.
  ticker->invalidate();
}

}  // namespace
