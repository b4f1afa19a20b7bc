// The web view against the fixture service: a page's title and blocks with
// the delegate's reports in order, failures for a 500 and for a host nobody
// listens on, a tapped link followed, the page's script dialogs handed to the
// installed handlers, and a picture of the page for a person to look at.
#include "Platform/Net/WebView.h"

#include <gtest/gtest.h>

#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"
#include "tests/Net/NetTestSupport.h"

namespace {

using namespace kes;
using kes::test::waitFor;

// Writes each report as one string, so a test can compare the whole order at once. The finish
// entry reads the title inside the callback, which checks that it is already there when the load
// is reported done.
struct PageListener : WebViewDelegate {
  std::vector<std::string> events;
  HttpError lastError;
  bool allowLinks = true;
  // Asked before a tapped link is followed; loads begun by loadRequest leave no such entry in the
  // lists below.
  bool webViewShouldStartLoadWithRequest(WebView&, const std::string& url, WebViewNavigationType type) override {
    events.push_back("should:" + url);
    return allowLinks;
  }
  void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
  void webViewDidFinishLoad(WebView& view) override {
    events.push_back("finish:" + view.stringByEvaluatingJavaScriptFromString("document.title"));
  }
  void webViewDidFailLoadWithError(WebView&, const HttpError& error) override {
    lastError = error;
    events.push_back("fail");
  }
};

class WebViewTest : public kes::test::FixtureServiceTest {
 protected:
  void SetUp() override {
    FixtureServiceTest::SetUp();
    view->setDelegate(listener);
    // The handlers are static and capture this test, hence TearDown swaps in ones that capture
    // nothing before the fixture goes. Returning false declines the confirm.
    WebView::setScriptDialogHandlers([this](const std::string& m) { dialogs.push_back("alert:" + m); },
                                     [this](const std::string& m) {
                                       dialogs.push_back("confirm:" + m);
                                       return false;
                                     });
  }
  void TearDown() override { WebView::setScriptDialogHandlers([](const std::string&) {}, [](const std::string&) { return false; }); }
  // Clears only the events, so each load is judged alone; dialogs and lastError keep what earlier
  // loads left. The wait relies on the view counting as loading once loadRequest returns, or it
  // would end at once. False means the load was still running when the wait gave up.
  bool loadAndWait(const std::string& url) {
    listener->events.clear();
    view->loadRequest(url);
    return waitFor([&] { return !view->isLoading(); });
  }
  std::string page(const std::string& name) const { return service->baseUrl() + "/pages/" + name; }

  kes::test::TemporaryHome home;
  std::shared_ptr<WebView> view = std::make_shared<WebView>(Rect(0, 0, 1024, 722));
  std::shared_ptr<PageListener> listener = std::make_shared<PageListener>();
  std::vector<std::string> dialogs;
};

TEST_F(WebViewTest, LoadsAPageAndReportsItsTitle) {
  ASSERT_TRUE(loadAndWait(page("advert.html")));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"start", "finish:夏日片单 & Summer Picks"}));
  EXPECT_EQ(dialogs, (std::vector<std::string>{"alert:欢迎光临", "confirm:Open the store?"}));
  EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("window.alert('x')"), "");

  // The picture arrives after the page and takes its place under the text.
  const size_t textBlocks = view->placedBlocks().size();
  // textBlocks has to be counted before the run loop turns again, else the picture might already
  // be in it and one more would never come.
  ASSERT_TRUE(waitFor([&] { return view->placedBlocks().size() == textBlocks + 1; }));
  EXPECT_GT(view->contentSize().height, 200);
  const Image shot = view->snapshotImage();
  shot.writePng(std::string(KES_BINARY_DIR) + "/tests/Net/web-view-page.png");
  EXPECT_EQ(shot.pixelAt(4, 4), Color::whiteColor());
}

TEST_F(WebViewTest, FailsForAServerErrorAndForAnUnreachableHost) {
  service->fault("/pages/advert.html", "status500");
  ASSERT_TRUE(loadAndWait(page("advert.html")));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"start", "fail"}));
  // The server did answer, so this is not a connection failure; the status number shows up in the
  // description.
  EXPECT_EQ(listener->lastError.code, HttpErrorCode::Other);
  EXPECT_NE(listener->lastError.description.find("500"), std::string::npos) << listener->lastError.description;
  EXPECT_TRUE(dialogs.empty());

  ASSERT_TRUE(loadAndWait("http://127.0.0.1:" + std::to_string(kes::test::closedPort()) + "/pages/advert.html"));
  EXPECT_EQ(listener->events, (std::vector<std::string>{"start", "fail"}));
  EXPECT_EQ(listener->lastError.code, HttpErrorCode::ConnectionFailure);
}

TEST_F(WebViewTest, ATappedLinkLoadsItsPageUnlessTheDelegateRefuses) {
  ASSERT_TRUE(loadAndWait(page("advert.html")));
  const WebView::Placed* link = nullptr;
  for (const auto& placed : view->placedBlocks())
    if (view->document().blocks[placed.block].kind == HtmlBlock::Kind::Link) link = &placed;
  ASSERT_NE(link, nullptr);
  // Two points inside the link's corner. This view coordinate also serves as a window coordinate,
  // since the view's frame starts at 0, 0 in the root view. With the point copied out, link is not
  // needed once the view moves into the window.
  const Point at{link->frame.origin.x + 2, link->frame.origin.y + 2};

  auto window = std::make_shared<Window>(Screen::mainScreen().bounds());
  auto root = std::make_shared<ViewController>();
  root->view()->addSubview(view);
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  auto tap = [&] { window->touchUp(window->touchDown(at), at); };

  listener->allowLinks = false;
  listener->events.clear();
  tap();
  // The delegate was asked and refused, so no start follows.
  EXPECT_EQ(listener->events, std::vector<std::string>{"should:" + page("second.html")});
  EXPECT_FALSE(view->isLoading());

  listener->allowLinks = true;
  listener->events.clear();
  tap();
  ASSERT_TRUE(waitFor([&] { return !view->isLoading(); }));
  EXPECT_EQ(listener->events.back(), "finish:More titles");
}

TEST_F(WebViewTest, StoppingALoadReportsNothing) {
  // The delay keeps the reply from beating stopLoading; the run loop then gets time in which a
  // late finish or fail would show up. The start entry from loadRequest stays.
  service->fault("/pages/advert.html", "delay", 2);
  view->loadRequest(page("advert.html"));
  view->stopLoading();
  RunLoop::main().runFor(0.3);
  EXPECT_EQ(listener->events, std::vector<std::string>{"start"});
  EXPECT_FALSE(view->isLoading());
}

}  // namespace
