// The fixture service seen from outside, through plain libcurl calls: what
// the client's tests rely on when they point the client at it.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Fixture/CurlCall.h"
#include "tests/support/FixtureService.h"

namespace {

using kes::Json;
using kes::test::Call;
using kes::test::FixtureService;
using kes::test::Reply;
using kes::test::fetch;

// The values repeat every 251 bytes, not every 256, so a reply that starts at a wrong offset shows
// up even when it is off by a power of two. Byte 300, for instance, is 300 % 251 = 49.
std::string pattern(size_t from, size_t to) {   // bytes [from, to) of /__bytes
  std::string bytes;
  for (size_t i = from; i < to; ++i) bytes.push_back(static_cast<char>(i % 251));
  return bytes;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own service
// and sees no faults or log entries from another.
class FixtureServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { service.start(); }
  FixtureService service;
};

// Uses a service of its own rather than the fixture, since stopping it is part of what is tested.
TEST(FixtureServiceLife, StartsOnAnEphemeralLoopbackPortAndStops) {
  FixtureService service;
  service.start();
  ASSERT_GT(service.port(), 0);
  EXPECT_EQ(service.baseUrl(), "http://127.0.0.1:" + std::to_string(service.port()));
  Reply up = fetch(service.baseUrl() + "/__echo");
  EXPECT_EQ(up.status, 200);
  EXPECT_EQ(up.header("Server"), "KesFixture");

  // The address is noted before the stop, so that the last fetch tries the very port that answered
  // a moment ago.
  std::string base = service.baseUrl();
  service.stop();
  EXPECT_FALSE(service.running());
  EXPECT_EQ(fetch(base + "/__echo").code, CURLE_COULDNT_CONNECT);
}

TEST_F(FixtureServiceTest, EchoKeepsAnEscapedAmpersandAndEqualsInOneValue) {
  // The service must split the query at & and = before it unescapes the parts. Done the other way
  // round, key=a%26b%3Dc would fall apart into key=a and b=c. The pairs come back as an array,
  // which keeps their order and the empty value.
  Reply reply = fetch(service.baseUrl() + "/__echo?key=a%26b%3Dc&cli=ipad&empty=");
  ASSERT_EQ(reply.status, 200);
  auto echo = kes::JsonValue::parse(reply.body);
  ASSERT_TRUE(echo);
  EXPECT_EQ((*echo)["method"], "GET");
  EXPECT_EQ((*echo)["path"], "/__echo");
  EXPECT_EQ((*echo)["query"], Json::parse(R"([["key","a&b=c"],["cli","ipad"],["empty",""]])"));
}

// All steps share one running service, so each fault has to be cleared, used up or replaced before
// the next step can expect a normal answer.
TEST_F(FixtureServiceTest, FaultsApplyToTheirPathUntilClearedOrUsedUp) {
  const std::string echo = service.baseUrl() + "/__echo";

  service.fault("/__echo", "status500");
  // Two calls in a row show that a fault set without a count is not spent by its first use.
  for (int i = 0; i < 2; ++i) {
    Reply failed = fetch(echo);
    EXPECT_EQ(failed.status, 500);
    EXPECT_NE(failed.header("Content-Type").find("text/html"), std::string::npos);
  }
  EXPECT_EQ(fetch(service.baseUrl() + "/__bytes?size=1").status, 200) << "another path is untouched";
  service.fault("/__echo", "clear");
  EXPECT_EQ(fetch(echo).status, 200);

  // The last argument limits the fault to one request, and "*" makes it apply to whichever path is
  // asked for next.
  service.fault("*", "wrongServer", "nginx-like/1.0", 1);
  EXPECT_EQ(fetch(echo).header("Server"), "nginx-like/1.0");
  EXPECT_EQ(fetch(echo).header("Server"), "KesFixture") << "times 1 is used up";

  service.fault("/__echo", "badEnvelope");
  auto envelope = kes::JsonValue::parse(fetch(echo).body);
  ASSERT_TRUE(envelope);
  EXPECT_EQ((*envelope)["return"], "fail");
  // Set over the earlier fault with no clear between them. The first form is valid JSON that
  // reports "fail"; this one is not JSON at all.
  service.fault("/__echo", "badEnvelope", "text");
  EXPECT_FALSE(kes::JsonValue::parse(fetch(echo).body));
  service.reset();

  // The reply announces 1000 bytes but ends after 100. libcurl reports the shortfall as a partial
  // file, and the bytes that did arrive are still in the body.
  service.fault("/__bytes", "cutoff", 100);
  Reply cut = fetch(service.baseUrl() + "/__bytes?size=1000");
  EXPECT_EQ(cut.code, CURLE_PARTIAL_FILE);
  EXPECT_EQ(cut.header("Content-Length"), "1000");
  EXPECT_EQ(cut.body, pattern(0, 100));
  service.fault("*", "clear");

  service.fault("/__echo", "delay", 0.4, 1);
  // The clock starts before the request, so the measured time includes the whole 0.4 s delay. Only
  // a lower bound is checked, because a slow machine may take longer.
  auto began = std::chrono::steady_clock::now();
  EXPECT_EQ(fetch(echo).status, 200);
  EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(400));
}

TEST_F(FixtureServiceTest, BytesHonourASingleRange) {
  // from and to are half-open while Content-Range counts its last byte, so "10-19" is pattern(10,
  // 20). An end past the data is cut back: "590-900" of 600 bytes gives 590-599. A start at the
  // very end gives 416 with an empty body. The empty range sends no Range header, as fetch skips
  // it.
  struct Case { const char* range; long status; size_t from, to; const char* contentRange; };
  const Case cases[] = {
      {"", 200, 0, 600, ""},
      {"300-", 206, 300, 600, "bytes 300-599/600"},
      {"10-19", 206, 10, 20, "bytes 10-19/600"},
      {"590-900", 206, 590, 600, "bytes 590-599/600"},
      {"600-", 416, 0, 0, "bytes */600"},
  };
  for (const auto& c : cases) {
    Reply reply = fetch(service.baseUrl() + "/__bytes?size=600", Call::ranged(c.range));
    EXPECT_EQ(reply.status, c.status) << c.range;
    EXPECT_EQ(reply.header("Content-Range"), c.contentRange) << c.range;
    EXPECT_EQ(reply.body, pattern(c.from, c.to)) << c.range;
  }
}

TEST_F(FixtureServiceTest, GzipReplyIsEncodedAndDecodes) {
  Reply raw = fetch(service.baseUrl() + "/__gzip");
  EXPECT_EQ(raw.header("Content-Encoding"), "gzip");
  // The size is asserted first because the next line indexes the body. 0x1f is the first byte of
  // every gzip stream.
  ASSERT_GE(raw.body.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(raw.body[0]), 0x1f);
  auto decoded = kes::JsonValue::parse(fetch(service.baseUrl() + "/__gzip", Call::decoded()).body);
  ASSERT_TRUE(decoded);
  EXPECT_EQ((*decoded)["return"], "succ");
}

TEST_F(FixtureServiceTest, LogRecordsFormsAndFilesButNotControlCalls) {
  fetch(service.baseUrl() + "/ecom_mobile/bootstrap?dev=x&rt=1");
  // The body covers three decoding rules: a UTF-8 character in percent form, + as a space, and an
  // escaped & that must not end the value. It should read back as "好 &ok".
  fetch(service.baseUrl() + "/api/vask_feedback", Call::posted("content=%E5%A5%BD+%26ok&ver=1.2.2.2"));
  Reply upload = fetch(service.baseUrl() + "/app/index.php", Call::uploaded());
  EXPECT_EQ(upload.body, "1");
  service.fault("*", "clear");   // a control call: not recorded

  Json log = service.requests();
  // Three requests were made before the control call, and the checks below index the log in the
  // order they were sent.
  ASSERT_EQ(log.size(), 3u) << log.dump();
  EXPECT_EQ(log[0]["path"], "/ecom_mobile/bootstrap");
  EXPECT_EQ(log[0]["query"], Json::parse(R"([["dev","x"],["rt","1"]])"));
  EXPECT_EQ(log[1]["method"], "POST");
  EXPECT_EQ(log[1]["form"], Json::parse(R"({"content":"好 &ok","ver":"1.2.2.2"})"));
  EXPECT_GT(log[1]["bodySize"].get<int>(), 0);
  // In a multipart upload the text part counts as a form field, and only the part with a filename
  // is listed under files. Its size is 10, the length of the content fetch sends.
  EXPECT_EQ(log[2]["form"], Json::parse(R"({"type":"crash"})"));
  EXPECT_EQ(log[2]["files"], Json::parse(R"([{"field":"file","filename":"报告-1.zip",
                                               "contentType":"application/octet-stream","size":10}])"));

  service.reset();
  EXPECT_TRUE(service.requests().empty());
}

}  // namespace
