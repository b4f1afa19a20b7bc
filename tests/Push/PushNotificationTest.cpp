// Push notices in the launched client against the fixture's push role: what
// each kind of push data leads to, the play list's addresses, a notice without
// a network, the badge reset and its return window, the token's text form.
#include "Classes/Push/PushNotification.h"

#include "Classes/UI/Player/PushMpurlDistribute.h"
#include "Classes/UI/MediaPage/MediaPageViewController.h"
#include "Classes/UI/Player/PlayManagerBase.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/NetworkState.h"

namespace {

using apptest::fixture;
using kes::Json;

// Compares the whole path, so a request to a longer path does not count. The result is a copy in
// the order the fixture lists the requests, and it is empty when nothing was sent.
std::vector<Json> requestsTo(const std::string& path) {
  std::vector<Json> found;
  for (const auto& r : fixture().requests())
    if (r["path"] == path) found.push_back(r);
  return found;
}

std::string queryValue(const Json& request, const std::string& key) {
  for (const auto& pair : request["query"])
    if (pair[0] == key) return pair[1];
  return "<none>";
}

struct PushNoticeTest : apptest::AppTest {
  PushNoticeTest() : AppTest(/*virtualClock=*/false) {}
  // The recorded play calls are static and outlive a test, so they are cleared first. The client
  // then goes to the background, because a notice is dropped while it is active. The fixture is
  // reset last, so that requests made by the launch are not counted as a notice's.
  void SetUp() override {
    AppTest::SetUp();
    PlayManagerBase::clearRecordedCalls();
    launch();
    app->enterBackground();
    fixture().reset();
  }
  // Reachability is set by a free function and would carry over into the next test. Restoring it
  // here also covers a test that an ASSERT ends early.
  void TearDown() override {
    kes::test::setNetworkReachable(true);
    AppTest::TearDown();
  }
  // Takes JSON instead of a string so that a test can send a number as msgID.
  static Json notice(const Json& msgID) { return {{"aps", {{"badge", 2}}}, {"customdata", {{"msgID", msgID}}}}; }
  // Runs the main loop while it waits, so the work the notice started can go on. The seconds are
  // an upper limit, and the loop stops as soon as the condition holds.
  bool waitFor(const std::function<bool()>& done, double seconds = 20) {
    return kes::RunLoop::main().runUntil(done, seconds);
  }
  // Other recorded operations are left out, so the size of the result is the number of plays
  // started.
  std::vector<PlayManagerBase::PlayCall> starts() const {
    std::vector<PlayManagerBase::PlayCall> out;
    for (const auto& call : PlayManagerBase::recordedCalls())
      if (call.operation == "startPlayWithMediaId") out.push_back(call);
    return out;
  }
  // Dereferences handlePush on each call, so it must not be used once a test has reset that
  // pointer.
  KesHandlePushNotification& handler() { return *delegate->pushNotification->handlePush; }
};

TEST_F(PushNoticeTest, AMidOpensTheDetailPageOnTheMainScreensStack) {
  app->didReceiveRemoteNotification(notice("mid-10001"));
  ASSERT_TRUE(waitFor([&] { return handler().mediaPage != nullptr; }));
  // The request carries the whole msgID, while the page checked below holds "10001" without the
  // "mid-" part.
  EXPECT_EQ(queryValue(requestsTo("/api/loadcustomdata.php").at(0), "msgid"), "mid-10001");
  auto* navigation = dynamic_cast<kes::NavigationController*>(delegate->window()->rootViewController().get());
  // Waited for separately, as the handler may hold the page before the stack shows it. Two
  // controllers are the main screen and the detail page on top of it.
  ASSERT_TRUE(waitFor([&] { return navigation->viewControllers().size() == 2; }));
  EXPECT_EQ(navigation->viewControllers().back(), handler().mediaPage);
  EXPECT_EQ(handler().mediaPage->mediaId, "10001");
  EXPECT_TRUE(starts().empty());

  // Taken before the call, because the handler's mediaPage is null once the back button has been
  // handled.
  auto page = handler().mediaPage;
  page->currentDelegate()->didMediaPageViewControllerBackBtnClicked(*page);   // the page's back button
  ASSERT_TRUE(waitFor([&] { return navigation->viewControllers().size() == 1; }));
  EXPECT_EQ(handler().mediaPage, nullptr);
}

// The handler keeps the page it opened; the page must not keep the handler.
TEST_F(PushNoticeTest, AnOpenPageDoesNotKeepItsHandlerAlive) {
  app->didReceiveRemoteNotification(notice("mid-10001"));
  ASSERT_TRUE(waitFor([&] { return handler().mediaPage != nullptr; }));
  // A weak pointer does not count as an owner. After the reset it is expired only if no other
  // shared pointer to the handler is left, and the page is still open at that point.
  std::weak_ptr<KesHandlePushNotification> handlerLeft = delegate->pushNotification->handlePush;
  delegate->pushNotification->handlePush.reset();
  EXPECT_TRUE(handlerLeft.expired());
}

TEST_F(PushNoticeTest, APurlOrAPlayListPlaysOnlyWebAddresses) {
  const std::string base = fixture().baseUrl();
  app->didReceiveRemoteNotification(notice("purl-50001"));
  ASSERT_TRUE(waitFor([&] { return starts().size() == 1; }));
  EXPECT_EQ(starts()[0].movieSrcType, 8);
  EXPECT_EQ(starts()[0].mediaId, "mid");
  EXPECT_EQ(starts()[0].urls, std::vector<std::string>{base + "/hls/50001/index.m3u8"});

  // The client has to be in the background again for the second notice. The short run lets work
  // queued by the two changes finish first.
  app->enterForeground();
  app->enterBackground();
  kes::RunLoop::main().runFor(0.05);
  app->didReceiveRemoteNotification(notice("mpurl-50001"));
  ASSERT_TRUE(waitFor([&] { return starts().size() == 2; }));
  ASSERT_EQ(requestsTo("/playlist/50001").size(), 1u) << fixture().requests().dump();
  EXPECT_EQ(queryValue(requestsTo("/playlist/50001")[0], "from"), "push");
  EXPECT_EQ(queryValue(requestsTo("/playlist/50001")[0], "ver"), "1.2.2.2");
  // The list address is fetched first and its entries are what gets played. The result is the same
  // stream that the purl notice gave directly.
  EXPECT_EQ(starts()[1].urls, std::vector<std::string>{base + "/hls/50001/index.m3u8"}) << "the ftp address is dropped";
}

TEST_F(PushNoticeTest, ANumericMsgIDIsSentAsTextAndNothingToDoOrAFailurePlaysNothing) {
  struct Case { Json msgID; std::string sent; };
  const Case cases[] = {{42, "42"}, {"none", "none"}, {"fail", "fail"}};
  for (const auto& c : cases) {
    // Each case starts with an empty request list, so index 0 below is the request of this case
    // and not of the one before.
    fixture().reset();
    app->didReceiveRemoteNotification(notice(c.msgID));
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/api/loadcustomdata.php").empty(); })) << c.sent;
    // The request has been sent, but its reply may still be on the way. The extra time lets a
    // wrongly started play show up.
    kes::RunLoop::main().runFor(0.3);
    EXPECT_EQ(queryValue(requestsTo("/api/loadcustomdata.php")[0], "msgid"), c.sent);
    app->enterForeground();
    app->enterBackground();
  }
  // Resetting the fixture does not clear the play calls, so this one check covers all three cases.
  EXPECT_TRUE(starts().empty());
}

TEST_F(PushNoticeTest, WithoutANetworkOnlyTheBootReportGoes) {
  kes::test::setNetworkReachable(false);
  // The launch in SetUp had a network and may have reported already. From zero, a count of 1 can
  // only come from the notice.
  BaseInfoReportManager::sharedInstance().resetCounts();
  app->didReceiveRemoteNotification(notice("purl-50001"));
  // Nothing is expected to arrive, so there is no condition to wait for and a fixed time passes
  // instead.
  kes::RunLoop::main().runFor(0.3);
  EXPECT_EQ(BaseInfoReportManager::sharedInstance().bootReportCount(), 1);
  EXPECT_TRUE(requestsTo("/api/loadcustomdata.php").empty());
  EXPECT_TRUE(starts().empty());
}

TEST_F(PushNoticeTest, TheBadgeIsResetOnceWithinTheReturnWindow) {
  auto& push = *delegate->pushNotification;
  push.pushServer->deviceToken = KesConnectPushServer::tokenText(std::string(32, '\x11'));
  // The badge requests counted below still reach the fixture, so the badge reset is not held back
  // by this setting.
  kes::test::setNetworkReachable(false);   // the notices themselves ask nothing
  app->setApplicationIconBadgeNumber(4);
  app->enterForeground();
  app->enterBackground();
  app->didReceiveRemoteNotification(notice("x"));   // inside the window: no second reset
  kes::RunLoop::main().runFor(0.3);
  // This one request belongs to the return to the foreground; the notice "x" added none.
  EXPECT_EQ(requestsTo("/api/reset_badge.php").size(), 1u);
  app->didReceiveRemoteNotification(notice("y"));   // the window was closed by the first notice
  ASSERT_TRUE(waitFor([&] { return requestsTo("/api/reset_badge.php").size() == 2; }));
  EXPECT_EQ(queryValue(requestsTo("/api/reset_badge.php")[0], "devicetoken"), push.pushServer->deviceToken);
}

TEST(KesConnectPushServer, TheTokenTextGroupsFourBytes) {
  // The length is given because the bytes contain a zero, which would end a plain C string after
  // three bytes. Nine bytes make two groups of four and a last group of one.
  EXPECT_EQ(KesConnectPushServer::tokenText(std::string("\x01\xab\xff\x00\x10\x20\x30\x40\x50", 9)),
            "<01abff00 10203040 50>");
  EXPECT_EQ(KesConnectPushServer::tokenText(""), "<>");
}

}  // namespace
