// The hot-apps page: its address rule, its configuration reply, and the
// page sliding in with the configured web page and out again.
#include "tests/support/MediaPageTestSupport.h"

#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/UI/Player/PopAppEntity.h"
#include "Classes/UI/Player/PopAppService.h"
#include "Classes/UI/Player/PopAppViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Net/WebView.h"
#include "tests/support/ChannelTestSupport.h"

namespace {

using namespace mediapagetest;
using channeltest::queryValue;
using channeltest::requestsTo;

TEST(PopAppViewController, AddressRule) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"apps.example/x", "http://apps.example/x"}, {"  http://a/b ", "http://a/b"}, {"HTTPS://a/b", "HTTPS://a/b"},
      {"ftp://a/b", std::nullopt},                 {"", std::nullopt},             {"   ", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(PopAppViewController::stringToURL(text), want) << text;
}

TEST(PopAppService, TheHotappListGivesFlagAndAddress) {
  // The flag is compared only where a model is expected, so the empty flags of the refused rows
  // are placeholders.
  struct Case { const char* reply; bool model; const char* flag; };
  // A flag of "0" still makes a model, since it is carried and not judged here. A hotapp list with
  // a flag but no address makes none, just like a missing list or a reply that is no JSON.
  const Case cases[] = {
      {R"({"data":{"channels":{"hotapp":["1","http://a"]}}})", true, "1"},
      {R"({"data":{"channels":{"hotapp":["0","http://a"]}}})", true, "0"},
      {R"({"data":{"channels":{"hotapp":["1"]}}})", false, ""},
      {R"({"data":{}})", false, ""},
      {"not json", false, ""},
  };
  // The using declaration makes readEnvelope public in this subclass, so the test can feed it a
  // reply without a request being sent.
  struct Open : PopAppService {
    using PopAppService::readEnvelope;
  };
  for (const auto& c : cases) {
    Open service;
    RequestEntity request;
    request.responseString = c.reply;
    // The envelope has to be read before the entity is asked for. needCache must be false
    // afterwards in every row, also when the reply could not be parsed.
    service.readEnvelope(request);
    EXPECT_FALSE(request.needCache);
    auto model = std::dynamic_pointer_cast<PopAppEntity>(service.createEntityByRequestEntity(request));
    EXPECT_EQ(model != nullptr, c.model) << c.reply;
    if (model) {
      EXPECT_EQ(model->flag, c.flag);
    }
  }
}

TEST_F(PageTest, HotAppsPageSlidesInWithItsWebPageAndOut) {
  int pushed = 0, popped = 0;
  // The number itself means nothing: the pointer only identifies the observer, and removeObserver
  // is given the same address at the end.
  auto owner = std::make_shared<int>(0);
  auto& center = kes::NotificationCenter::defaultCenter();
  center.addObserver(owner, PopAppViewController::kPushNotification, [&](const kes::Notification&) { ++pushed; });
  center.addObserver(owner, PopAppViewController::kPopNotification, [&](const kes::Notification&) { ++popped; });
  auto page = std::make_shared<PopAppViewController>();
  page->init();
  page->requestAndShow();
  ASSERT_TRUE(waitFor([&] { return pushed == 1; }));
  const auto asked = requestsTo("/aconf/");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(queryValue(asked[0], "cli"), "iphone");
  EXPECT_EQ(page->view()->frame(), PopAppViewController::shownFrame());
  ASSERT_TRUE(page->popAppWebView);
  // isLoading() alone could be false before the load has begun, so a recorded request under /apps/
  // is required as well.
  ASSERT_TRUE(waitFor([&] { return !page->popAppWebView->isLoading() && !requestsTo("/apps/").empty(); }));
  settle(0.3);
  shoot("hot-apps");
  page->backBtnPressed();
  settle(0.5);
  // One press of back posts exactly one pop, and once the page is out its web view has been
  // released.
  EXPECT_EQ(popped, 1);
  EXPECT_FALSE(page->popAppWebView);
  center.removeObserver(owner.get());
}

}  // namespace
