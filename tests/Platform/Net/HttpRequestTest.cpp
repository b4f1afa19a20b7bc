// The HTTP client against the loopback fixture service.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/UrlEscape.h"
#include "Platform/Net/HttpClient.h"
#include "tests/Platform/Net/NetTestSupport.h"
#include "tests/support/FixtureService.h"

namespace {

using namespace kes;
using kes::test::RecordingDelegate;
using kes::test::waitFor;
using kes::test::waitForEnd;

// Each test gets its own delegate and home folder, because gtest builds a new fixture object per
// test, while the service is shared by the suite and reset before each one.
class HttpRequestTest : public kes::test::FixtureServiceTest {
 protected:
  // Returns the request unstarted, so a test can still set its fields. The path is appended as it
  // is, so callers must escape query values themselves.
  std::shared_ptr<HttpRequest> request(const std::string& path) {
    auto r = HttpRequest::make(service->baseUrl() + path);
    r->delegate = delegate;
    return r;
  }
  Json echoOf(const HttpRequest& r) { return Json::parse(r.responseString()); }

  kes::test::TemporaryHome home;
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(HttpRequestTest, GetReportsHeadersThenFinishOnTheMainLoop) {
  // Unescaped, the ampersand would end the value and start another field; the echo below shows it
  // arriving whole.
  std::string value = "a&b=c d/é";
  auto r = request("/__echo?key=" + UrlEscape::escapeComponent(value) + "&n=1");
  r->addRequestHeader("Accept-Encoding", "gzip,compress");
  r->startAsynchronous();
  // Reports are delivered by the main loop, which does not run until waitForEnd turns it.
  EXPECT_TRUE(delegate->events.empty()) << "nothing is reported inside the start";
  ASSERT_TRUE(waitForEnd(r));

  EXPECT_EQ(delegate->events, (std::vector<std::string>{"headers:0", "finished:0"}));
  EXPECT_EQ(r->responseStatusCode(), 200);
  EXPECT_FALSE(r->error());
  EXPECT_EQ(r->finalUrl(), r->url);
  EXPECT_EQ(r->responseHeader("content-type"), "application/json; charset=utf-8");
  Json echo = echoOf(*r);
  EXPECT_EQ(echo["method"], "GET");
  // The echo gives the query as a list of pairs, so this checks the order of the fields as well as
  // their decoded values.
  EXPECT_EQ(echo["query"], Json::parse(R"([["key","a&b=c d/é"],["n","1"]])"));
  EXPECT_EQ(echo["headers"]["Accept-Encoding"], "gzip,compress");
  EXPECT_EQ(delegate->bytesReported, r->responseData().size());
  EXPECT_EQ(r->totalBytesRead(), r->responseData().size());
}

TEST_F(HttpRequestTest, GzipBodyIsDecoded) {
  auto r = request("/__gzip");
  r->startAsynchronous();
  ASSERT_TRUE(waitForEnd(r));
  auto body = JsonValue::parse(r->responseString());
  // A body that was still compressed would not parse as JSON; stopping here also keeps the next
  // line from reading an empty result.
  ASSERT_TRUE(body) << r->responseString();
  EXPECT_EQ((*body)["data"]["text"], "压缩的回复");
}

TEST_F(HttpRequestTest, PostWithoutFieldsHasAnEmptyBody) {
  auto r = request("/__echo");
  r->method = "POST";
  r->addRequestHeader("Content-Type", "text/xml; charset=utf-8");
  r->startAsynchronous();
  ASSERT_TRUE(waitForEnd(r));
  Json echo = echoOf(*r);
  EXPECT_EQ(echo["method"], "POST");
  EXPECT_EQ(echo["bodySize"], 0);
  EXPECT_EQ(echo["headers"]["Content-Type"], "text/xml; charset=utf-8");
}

TEST_F(HttpRequestTest, UrlEncodedFormKeepsEveryValueWhole) {
  auto r = request("/__echo");
  // No method is set here: adding a field is enough to make the request a POST, as the echo
  // confirms. In a form a bare plus sign stands for a space, so it has to be escaped to come back
  // as a plus.
  r->addPostValue("content", "a&b=c+d 100%");
  r->addPostValue("名字", "值");
  r->startAsynchronous();
  ASSERT_TRUE(waitForEnd(r));
  Json echo = echoOf(*r);
  EXPECT_EQ(echo["method"], "POST");
  EXPECT_EQ(echo["headers"]["Content-Type"], "application/x-www-form-urlencoded; charset=utf-8");
  EXPECT_EQ(echo["form"], Json::parse(R"({"content":"a&b=c+d 100%","名字":"值"})"));
  EXPECT_TRUE(echo["files"].empty());
}

TEST_F(HttpRequestTest, MultipartCarriesFieldsAndTheFilePart) {
  std::string path = FileManager::join(home.dir(), "crash-2013.zip");
  ASSERT_TRUE(FileManager::writeFileAtomically(path, std::string(3000, 'z')));
  struct Case {
    bool fromPath;
    const char* field;
    const char* contentType;
    const char* wantName;
    int wantSize;
  };
  // A file sent from a path takes its name from the last path component, while bytes from memory
  // carry the name passed to setData. The size of 5 is the length of the word "bytes".
  const Case cases[] = {
      {true, "pic", "image/jpeg", "crash-2013.zip", 3000},
      {false, "file", "application/octet-stream", "tmp.zip", 5},
  };
  for (const auto& c : cases) {
    service->reset();
    auto r = request("/__echo");
    r->addPostValue("type", "crash");
    r->addPostValue("说明", "a&b");
    if (c.fromPath)
      r->setFile(path, c.contentType, c.field);
    else
      r->setData("bytes", "tmp.zip", c.contentType, c.field);
    r->startAsynchronous();
    ASSERT_TRUE(waitForEnd(r));
    Json echo = echoOf(*r);
    EXPECT_EQ(echo["form"], Json::parse(R"({"type":"crash","说明":"a&b"})")) << c.field;
    // This must stop the test on a mismatch, since the lines below read the first entry.
    ASSERT_EQ(echo["files"].size(), 1u) << c.field;
    EXPECT_EQ(echo["files"][0]["field"], c.field);
    EXPECT_EQ(echo["files"][0]["filename"], c.wantName);
    EXPECT_EQ(echo["files"][0]["contentType"], c.contentType);
    EXPECT_EQ(echo["files"][0]["size"], c.wantSize);
  }
}

TEST_F(HttpRequestTest, MissingUploadFileFailsWithoutSending) {
  auto r = request("/__echo");
  r->setFile(FileManager::join(home.dir(), "absent.zip"), "application/octet-stream", "file");
  r->startAsynchronous();
  ASSERT_TRUE(waitForEnd(r));
  EXPECT_EQ(r->error().code, HttpErrorCode::FileError);
  // The error alone would not prove that nothing was sent; the empty log of the service does.
  EXPECT_TRUE(service->requests().empty());
}

// A time-out is retried as often as asked; each attempt reaches the server.
TEST_F(HttpRequestTest, TimeOutIsRetriedTheSetNumberOfTimes) {
  struct Case {
    bool form;
    int retries;
    size_t wantAttempts;
  };
  // The first attempt is not a retry, so 3 retries make 4 requests in the log and 0 retries make
  // 1.
  const Case cases[] = {{true, 3, 4}, {false, 0, 1}};
  for (const auto& c : cases) {
    service->reset();
    // The delay outlasts the one-second time-out set below, so every attempt of the case times
    // out.
    service->fault("/__echo", "delay", 3);
    // Both cases use the same delegate, so the events of the first must go before the second is
    // judged.
    delegate->events.clear();
    auto r = request("/__echo");
    if (c.form) r->addPostValue("k", "v");
    r->timeoutSeconds = 1;
    r->numberOfTimesToRetryOnTimeout = c.retries;
    r->startAsynchronous();
    // Four attempts of about one second each fit well within this bound.
    ASSERT_TRUE(waitForEnd(r, 30));
    EXPECT_EQ(r->error().code, HttpErrorCode::TimedOut);
    EXPECT_EQ(r->error().description, "The request timed out");
    EXPECT_EQ(r->retryCount(), c.retries);
    // However many attempts were made, the delegate hears of one failure at the end. Header events
    // are left out of the comparison.
    EXPECT_EQ(delegate->ends(), std::vector<std::string>{"failed:0"});
    EXPECT_EQ(service->requests().size(), c.wantAttempts) << (c.form ? "form POST" : "GET");
  }
}

TEST_F(HttpRequestTest, RefusedConnectionIsAConnectionFailure) {
  // The port was bound a moment ago to get a free number and then closed, so a connection to it is
  // refused. The address is not the service's, which is why the request is made without the
  // helper.
  auto r = HttpRequest::make("http://127.0.0.1:" + std::to_string(kes::test::closedPort()) + "/x");
  r->delegate = delegate;
  r->startAsynchronous();
  ASSERT_TRUE(waitForEnd(r));
  EXPECT_EQ(r->error().code, HttpErrorCode::ConnectionFailure);
  EXPECT_EQ(r->error().description, "A connection failure occurred");
  EXPECT_EQ(delegate->events, std::vector<std::string>{"failed:0"});
}

TEST_F(HttpRequestTest, OnlyHttpAndHttpsAddressesAreSent) {
  std::string secret = FileManager::join(home.dir(), "secret.txt");
  ASSERT_TRUE(FileManager::writeFileAtomically(secret, "do not read"));
  // The elements of a braced list in a range-for must share one type; the first is a std::string,
  // so the literals are turned into strings too.
  for (std::string address : {"file://" + secret, std::string("ftp://127.0.0.1/x"), std::string("gopher://127.0.0.1/"),
                              std::string("not an address")}) {
    auto r = HttpRequest::make(address);
    // No delegate is set; the outcome is read from the request itself, which must reach its end
    // without one.
    r->startAsynchronous();
    ASSERT_TRUE(waitForEnd(r)) << address;
    EXPECT_EQ(r->error().code, HttpErrorCode::InvalidAddress) << address;
    EXPECT_TRUE(r->responseData().empty()) << address;
  }
}

// A server may send the client anywhere; only http and https are followed.
TEST_F(HttpRequestTest, RedirectsAreFollowedOnlyToHttpAddresses) {
  std::string secret = FileManager::join(home.dir(), "secret.txt");
  ASSERT_TRUE(FileManager::writeFileAtomically(secret, "do not read"));
  struct Case {
    std::string to;
    HttpErrorCode wantCode;
    std::vector<std::string> wantEvents;
  };
  // A followed redirect reports headers once, for the final reply. A refused one reports only the
  // failure, so the headers of the redirect reply are not passed on in either case.
  const Case cases[] = {
      {service->baseUrl() + "/__echo?hop=1", HttpErrorCode::None, {"headers:0", "finished:0"}},
      {"file://" + secret, HttpErrorCode::InvalidAddress, {"failed:0"}},
      {"ftp://127.0.0.1/x", HttpErrorCode::InvalidAddress, {"failed:0"}},
  };
  for (const auto& c : cases) {
    service->reset();
    delegate->events.clear();
    // The target is itself a full address with its own query, so it is escaped to travel as a
    // single value.
    auto r = request("/__redirect?to=" + UrlEscape::escapeComponent(c.to));
    r->startAsynchronous();
    ASSERT_TRUE(waitForEnd(r)) << c.to;
    EXPECT_EQ(r->error().code, c.wantCode) << c.to << ": " << r->error().description;
    EXPECT_EQ(delegate->events, c.wantEvents) << c.to;
    EXPECT_EQ(r->responseString().find("do not read"), std::string::npos) << c.to;
    if (c.wantCode == HttpErrorCode::None) {
      EXPECT_EQ(r->responseStatusCode(), 200);
      // The final address is the target of the redirect, not the address the request was made
      // with.
      EXPECT_EQ(r->finalUrl(), c.to);
      EXPECT_EQ(echoOf(*r)["query"], Json::parse(R"([["hop","1"]])"));
    }
  }
}

TEST_F(HttpRequestTest, ErrorStatusIsAFinishWithItsBody) {
  service->fault("/__echo", "status500");
  auto r = request("/__echo");
  r->startAsynchronous();
  ASSERT_TRUE(waitForEnd(r));
  // An error status is still a complete HTTP exchange, so error() stays empty and a caller has to
  // look at responseStatusCode() to notice it.
  EXPECT_FALSE(r->error());
  EXPECT_EQ(r->responseStatusCode(), 500);
  EXPECT_NE(r->responseString().find("Internal Server Error"), std::string::npos);
}

TEST_F(HttpRequestTest, CancelReportsCancelledOnceAndNothingAfter) {
  auto r = request("/__slow?seconds=1");
  r->startAsynchronous();
  // Waiting until the service has logged the request makes sure the cancel meets a transfer under
  // way rather than one that has not been sent.
  ASSERT_TRUE(waitFor([&] { return service->requests().size() == 1; }, 10));
  r->cancel();
  // The second call must change nothing: the event list below still holds a single failure.
  r->cancel();
  EXPECT_TRUE(delegate->events.empty()) << "the cancellation is reported on a later turn";
  RunLoop::main().runFor(1.5);   // past the moment the reply comes
  EXPECT_EQ(delegate->events, std::vector<std::string>{"failed:0"});
  EXPECT_TRUE(r->isCancelled());
  EXPECT_EQ(r->error().code, HttpErrorCode::Cancelled);
  // No reply had come when the request was cancelled, so the status keeps its value of 0.
  EXPECT_EQ(r->responseStatusCode(), 0);
}

TEST_F(HttpRequestTest, CancelWithoutReportIsSilent) {
  auto r = request("/__slow?seconds=0.3");
  r->startAsynchronous();
  r->cancelWithoutReport();
  // The loop runs well past the 0.3 seconds of the reply, so a late report would have had time to
  // show up.
  RunLoop::main().runFor(0.8);
  EXPECT_TRUE(delegate->events.empty());
  // Silent does not mean unfinished: code that polls isFinished() still sees the end.
  EXPECT_TRUE(r->isFinished());
}

// A cancel from another thread the moment the request is running must reach
// its transfer: a missed one would still finish the download into place.
TEST_F(HttpRequestTest, CancelFromAnotherThreadAsTheRequestStartsStopsItsTransfer) {
  std::vector<std::string> destinations;
  // The outcome depends on thread timing, so one round could miss the narrow moment; twenty rounds
  // make a hit more likely. Each has its own destination, so a file left behind tells which round
  // failed.
  for (int i = 0; i < 20; ++i) {
    auto r = request("/__slow?seconds=0.3");
    r->downloadDestinationPath = FileManager::join(home.dir(), "cancelled-" + std::to_string(i));
    destinations.push_back(r->downloadDestinationPath);
    std::atomic<bool> watching{false};
    // The thread holds its own share of the request but only a reference to the flag, so it must
    // be joined before the flag goes out of scope at the end of the round.
    std::thread canceller([r, &watching] {
      watching = true;
      // Spins without yielding or sleeping, so that the cancel follows as closely as possible on
      // the request starting to run.
      while (!r->isExecuting()) {
      }
      r->cancel();
    });
    while (!watching) std::this_thread::yield();   // the canceller spins before the start
    r->startAsynchronous();
    canceller.join();
  }
  RunLoop::main().runFor(1.0);   // well past the moment the replies come
  for (const auto& d : destinations) EXPECT_FALSE(FileManager::exists(d)) << d;
  // Every cancelled request must report its failure exactly once: 20 rounds, 20 events.
  EXPECT_EQ(delegate->count("failed:0"), destinations.size());
}

TEST_F(HttpRequestTest, CutOffDownloadResumesToAnIdenticalFile) {
  const size_t size = 200000;
  std::string destination = FileManager::join(home.dir(), "seg/0.ts");
  // Only the first reply is cut off, after 70000 bytes; the second request is served normally.
  service->fault("/__bytes", "cutoff", 70000, 1);
  // Both downloads are built alike, with the same address and destination, so that the second
  // finds the partial file the first left behind.
  auto makeDownload = [&] {
    auto r = request("/__bytes?size=" + std::to_string(size));
    r->downloadDestinationPath = destination;
    r->allowResumeForFileDownloads = true;
    return r;
  };

  auto first = makeDownload();
  first->startAsynchronous();
  ASSERT_TRUE(waitForEnd(first));
  EXPECT_EQ(first->error().code, HttpErrorCode::ConnectionFailure);
  // The destination appears only once the body is complete; until then the bytes stay in the
  // temporary file, where the next attempt can pick them up.
  EXPECT_FALSE(FileManager::exists(destination));
  EXPECT_EQ(FileManager::fileSize(first->effectiveTemporaryPath()), 70000u);

  auto second = makeDownload();
  second->startAsynchronous();
  ASSERT_TRUE(waitForEnd(second));
  ASSERT_FALSE(second->error()) << second->error().description;
  // Status 206 means the server sent only the requested part. A 200 would carry the whole body,
  // which must not be appended to the bytes already there.
  EXPECT_EQ(second->responseStatusCode(), 206);
  EXPECT_EQ(second->partialDownloadSize(), 70000u);
  EXPECT_TRUE(second->responseData().empty()) << "the body went to the file";
  EXPECT_FALSE(FileManager::exists(second->effectiveTemporaryPath()));
  // The pattern repeats every 251 bytes, so a wrongly joined file shows: byte 70000 must be 222,
  // while a body started over at that point would put 0 there.
  EXPECT_EQ(FileManager::readFile(destination), kes::test::bytePattern(0, size));
  Json log = service->requests();
  ASSERT_EQ(log.size(), 2u);
  // Offsets count from zero, so with 70000 bytes on disk the first missing one is number 70000.
  EXPECT_EQ(log[1]["headers"]["Range"], "bytes=70000-");
}

TEST_F(HttpRequestTest, DownloadWithoutResumeStartsOver) {
  std::string destination = FileManager::join(home.dir(), "whole.bin");
  auto r = request("/__bytes?size=5000");
  r->downloadDestinationPath = destination;
  // Leftover bytes are planted before the start. As resuming is not switched on, they must be
  // neither kept in the result nor used to ask for a range.
  ASSERT_TRUE(FileManager::writeFileAtomically(r->effectiveTemporaryPath(), "stale bytes"));
  r->startAsynchronous();
  ASSERT_TRUE(waitForEnd(r));
  EXPECT_EQ(r->responseStatusCode(), 200);
  EXPECT_EQ(FileManager::readFile(destination), kes::test::bytePattern(0, 5000));
  EXPECT_FALSE(service->requests()[0]["headers"].contains("Range"));
}

// An error page is not a download: the file and what the temporary file holds stay as they were.
TEST_F(HttpRequestTest, ErrorReplyIsNotWrittenToTheDownload) {
  std::string destination = FileManager::join(home.dir(), "seg.ts");
  service->fault("/__bytes", "status500");
  auto r = request("/__bytes?size=5000");
  r->downloadDestinationPath = destination;
  r->allowResumeForFileDownloads = true;
  // Plays the part of an earlier download that stopped after 100 bytes.
  ASSERT_TRUE(FileManager::writeFileAtomically(r->effectiveTemporaryPath(), kes::test::bytePattern(0, 100)));
  r->startAsynchronous();
  ASSERT_TRUE(waitForEnd(r));
  EXPECT_EQ(r->responseStatusCode(), 500);
  // With a destination set, the body of an error reply is still kept in memory, so the caller can
  // read it.
  EXPECT_NE(r->responseString().find("Internal Server Error"), std::string::npos);
  EXPECT_FALSE(FileManager::exists(destination));
  // The partial bytes survive the failed attempt unchanged, so a later one can still resume from
  // them.
  EXPECT_EQ(FileManager::readFile(r->effectiveTemporaryPath()), kes::test::bytePattern(0, 100));
}

TEST_F(HttpRequestTest, CookiesComeFromTheCookieFileOnlyWhenAsked) {
  std::string jar = FileManager::join(home.dir(), "Caches/Cookies.txt");
  HttpClient::setCookieFilePath(jar);
  // One line of the Netscape cookie format, with tabs between the fields: domain, subdomain flag,
  // path, secure flag, expiry, name and value. The domain has to match the loopback host of the
  // service.
  ASSERT_TRUE(FileManager::writeFileAtomically(jar, "127.0.0.1\tFALSE\t/\tFALSE\t0\tsid\tabc123\n"));
  for (bool use : {true, false}) {
    service->reset();
    auto r = request("/__echo");
    r->useCookiePersistence = use;
    r->startAsynchronous();
    ASSERT_TRUE(waitForEnd(r));
    Json headers = echoOf(*r)["headers"];
    if (use)
      EXPECT_EQ(headers["Cookie"], "sid=abc123");
    else
      EXPECT_FALSE(headers.contains("Cookie"));
  }
  // The path is set through a static call rather than on one request, so it is replaced here to
  // keep this test's file out of later tests.
  HttpClient::setCookieFilePath("");
}

}  // namespace
