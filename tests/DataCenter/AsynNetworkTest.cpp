// The transport against the loopback fixture service.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "Classes/DataCenter/AsynNetwork.h"
#include "Classes/DataCenter/DataCenterRequestEntity.h"
#include "Classes/DataCenter/NetWorkServiceBase.h"
#include "Classes/DataCenter/NetworkDelegate.h"
#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/DataCenter/UploadFileRequestEntity.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/DataCenter/DataCenterTestSupport.h"

namespace {

using kes::Json;
using roadtest::fixture;
using roadtest::waitFor;

// Stores each transfer handed back and whether it came on the main thread. The count is raised
// last, so once it reads n the first n entries of both vectors are in place. Tests that set it
// back to 0 leave the vectors as they are, and therefore look at their own entity rather than at
// returned[0].
struct TransportTarget : NetworkDelegate {
  std::vector<std::shared_ptr<RequestEntity>> returned;
  std::vector<bool> onMainThread;
  std::atomic<int> count{0};
  void NetworkReturn(const std::shared_ptr<RequestEntity>& request) override {
    returned.push_back(request);
    onMainThread.push_back(kes::RunLoop::isMainThread());
    ++count;
  }
};

// Gives a port on which nothing listens. The zeroed address has port 0, so the system picks a free
// port in bind, getsockname reads the number back, and closing the socket leaves connections to it
// refused.
int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

class AsynNetworkTest : public roadtest::NetworkTest {
 protected:
  std::shared_ptr<RequestEntity> transfer(const std::string& path, Json params = Json::object()) {
    auto entity = std::make_shared<RequestEntity>();
    entity->requestUrl = fixture().baseUrl() + path;
    entity->requestParamDic = std::move(params);
    return entity;
  }
  std::string send(const std::shared_ptr<RequestEntity>& entity) {
    return AsynNetwork::sharedInstance().requestData(target, entity);
  }
  bool waitForReturns(int n) { return waitFor([&] { return target->count >= n; }, 20); }
  // An EXPECT does not stop the caller, so with no record at all an empty object is returned
  // instead of reading index 0.
  Json onlyRecord() {
    Json records = fixture().requests();
    EXPECT_EQ(records.size(), 1u);
    return records.empty() ? Json::object() : records[0];
  }

  std::shared_ptr<TransportTarget> target = std::make_shared<TransportTarget>();
};

TEST_F(AsynNetworkTest, SendsTheQuerySortedWithEachKeyAndValueEscaped) {
  auto entity = transfer("/__echo", Json{{"b", "1"}, {"a", "x&y=z"}, {"B", "2"}, {"名", "值 +"}, {"jk", "0573"}});
  std::string requestID = send(entity);
  EXPECT_EQ(requestID.size(), 36u) << "a UUID";
  ASSERT_TRUE(waitForReturns(1));
  const auto& response = *target->returned[0]->responseEntity;
  EXPECT_EQ(response.requestID, requestID);
  EXPECT_EQ(response.requestState, 0);
  // The URL reported back is the readable form, with nothing escaped. Keys go in byte order: B
  // before a, since capitals come before small letters, and 名 last.
  EXPECT_EQ(response.requestUrl, fixture().baseUrl() + "/__echo?B=2&a=x&y=z&b=1&jk=0573&名=值 +");
  EXPECT_EQ(target->returned[0]->requestUrl, response.requestUrl);
  EXPECT_TRUE(target->onMainThread[0]);
  // Pairs in a list show the order on the wire, and x&y=z arriving as one value shows that it was
  // escaped there.
  EXPECT_EQ(onlyRecord()["query"],
            Json::parse(R"([["B","2"],["a","x&y=z"],["b","1"],["jk","0573"],["名","值 +"]])"));
  EXPECT_EQ(AsynNetwork::sharedInstance().transfersInFlight(), 0u);
}

TEST_F(AsynNetworkTest, PlainRequestsCarryBothHeaders) {
  struct Case {
    int method;
    const char* wire;
  };
  for (const Case c : {Case{1, "GET"}, Case{0, "POST"}}) {
    // Both resets are needed on each round: the old record would make two for onlyRecord, and the
    // old count would end the wait at once.
    fixture().reset();
    target->count = 0;
    auto entity = transfer("/__echo");
    entity->requestMethod = c.method;
    send(entity);
    ASSERT_TRUE(waitForReturns(1));
    Json record = onlyRecord();
    EXPECT_EQ(record["method"], c.wire);
    EXPECT_EQ(record["bodySize"], 0);
    EXPECT_EQ(record["headers"]["Accept-Encoding"], "gzip");
    EXPECT_EQ(record["headers"]["Content-Type"], "text/xml; charset=utf-8");
  }
}

TEST_F(AsynNetworkTest, TimeOutsAndRetriesOfEachKind) {
  struct Case {
    int networkType;
    double timeout;
    double wantTimeout;
    int wantRetries;
  };
  // A time-out of 0 stands for the default of 10, while 5 and 2.5 are kept. Type 1 adds three
  // retries after a time-out and a persistent connection; type 0 has neither.
  const Case cases[] = {{0, 0, 10, 0}, {0, 5, 5, 0}, {1, 0, 10, 3}, {1, 2.5, 2.5, 3}};
  for (const auto& c : cases) {
    RequestEntity entity;
    entity.networkType = c.networkType;
    entity.timeoutSeconds = c.timeout;
    auto request = AsynNetwork::makeTransfer(entity, "http://127.0.0.1/");
    EXPECT_EQ(request->timeoutSeconds, c.wantTimeout) << c.networkType << " " << c.timeout;
    EXPECT_EQ(request->numberOfTimesToRetryOnTimeout, c.wantRetries);
    EXPECT_EQ(request->shouldAttemptPersistentConnection, c.networkType != 0);
  }
}

TEST_F(AsynNetworkTest, FormPostWithoutFileIsUrlEncoded) {
  auto entity = transfer("/__echo");
  entity->networkType = 1;
  entity->postFormDataDic = Json{{"content", "好 & more"}, {"mail", "a@b"}};
  send(entity);
  ASSERT_TRUE(waitForReturns(1));
  Json record = onlyRecord();
  EXPECT_EQ(record["method"], "POST");
  EXPECT_EQ(record["form"], (Json{{"content", "好 & more"}, {"mail", "a@b"}}));
  // Searching backwards from position 0 can only match at the start, so this tests the prefix and
  // lets a charset follow.
  EXPECT_EQ(record["headers"]["Content-Type"].get<std::string>().rfind("application/x-www-form-urlencoded", 0), 0u);
}

TEST_F(AsynNetworkTest, UploadFileIsSentAsTheOnePartOfAMultipartPost) {
  std::string picture = kes::FileManager::join(home.dir(), "shot.jpg");
  ASSERT_TRUE(kes::FileManager::writeFileAtomically(picture, std::string(300, 'j')));
  struct Case {
    int fileType;
    std::string path;
    std::string bytes;
    Json want;
  };
  // fileType picks the field and the content type: 1 gives pic and image/jpeg, 0 gives file and
  // application/octet-stream. The file name comes from the path; with bytes alone it is tmp.zip,
  // even for a picture, as the third row shows.
  const Case cases[] = {
      {1, picture, "", Json{{"field", "pic"}, {"filename", "shot.jpg"}, {"contentType", "image/jpeg"}, {"size", 300}}},
      {0, "", "zipped", Json{{"field", "file"}, {"filename", "tmp.zip"}, {"contentType", "application/octet-stream"}, {"size", 6}}},
      {1, "", "jpeg bytes", Json{{"field", "pic"}, {"filename", "tmp.zip"}, {"contentType", "image/jpeg"}, {"size", 10}}},
  };
  for (const auto& c : cases) {
    fixture().reset();
    target->count = 0;
    auto entity = transfer("/app/index.php", Json{{"type", "crash"}});
    entity->uploadFile = std::make_shared<UploadFileRequestEntity>();
    entity->uploadFile->fileType = c.fileType;
    entity->uploadFile->filePath = c.path;
    entity->uploadFile->fileData = c.bytes;
    entity->postFormDataDic = Json{{"note", "n"}};
    send(entity);
    ASSERT_TRUE(waitForReturns(1));
    // The test leaves networkType alone, so the 1 was written into the caller's own entity by the
    // transport.
    EXPECT_EQ(entity->networkType, 1) << "an upload file makes a form POST";
    Json record = onlyRecord();
    EXPECT_EQ(record["method"], "POST");
    ASSERT_EQ(record["files"].size(), 1u);
    EXPECT_EQ(record["files"][0], c.want);
    EXPECT_EQ(record["form"], (Json{{"note", "n"}}));
    EXPECT_EQ(record["query"], Json::parse(R"([["type","crash"]])"));
  }
}

TEST_F(AsynNetworkTest, ErrorPageIsFinishedThenRejectedAsABadEnvelope) {
  // The fault stays set for both halves: first the bare transport, which hands the error page over
  // as state 0, then the service above it, which turns the same answer into state 1 with an error.
  fixture().fault("/media/", "status500");
  auto entity = transfer("/media/");
  send(entity);
  ASSERT_TRUE(waitForReturns(1));
  EXPECT_EQ(entity->responseEntity->requestState, 0) << "the transport does not judge status codes";
  EXPECT_NE(entity->responseString.find("Internal Server Error"), std::string::npos);

  auto delegate = std::make_shared<roadtest::RecordingRequestDelegate>();
  BaseRequestEntity base;
  base.requestType = 5;
  base.requestDelegate = delegate;
  DataCenterRequestEntity record(base);
  record.requestUrl = fixture().baseUrl() + "/media/";
  NetWorkServiceBase::sharedInstance()->getInfoEntityFromNetWithRequest(record);
  ASSERT_TRUE(waitFor([&] { return !delegate->outcomes.empty(); }));
  EXPECT_EQ(delegate->outcomes[0].state, 1);
  EXPECT_EQ(delegate->outcomes[0].error->description,
            "The operation couldn\u2019t be completed. (Connect error or Server error error 0.)");
}

TEST_F(AsynNetworkTest, GzipBodiesAreDecoded) {
  auto entity = transfer("/__gzip");
  send(entity);
  ASSERT_TRUE(waitForReturns(1));
  EXPECT_NE(entity->responseString.find("压缩的回复"), std::string::npos) << entity->responseString;
}

TEST_F(AsynNetworkTest, CancelDeliversStateTwoBeforeItReturns) {
  auto entity = transfer("/__slow", Json{{"seconds", "3"}});
  std::string requestID = send(entity);
  EXPECT_TRUE(AsynNetwork::sharedInstance().cancelRequest(requestID));
  // No run loop turn lies between the cancel and this check, so the target was called from within
  // cancelRequest.
  ASSERT_EQ(target->count, 1);
  EXPECT_EQ(entity->responseEntity->requestState, 2);
  // The id is forgotten with the first cancel, so a second one finds nothing.
  EXPECT_FALSE(AsynNetwork::sharedInstance().cancelRequest(requestID));
  kes::RunLoop::main().runFor(0.3);
  EXPECT_EQ(target->count, 1) << "a cancelled transfer reports nothing more";
  EXPECT_EQ(AsynNetwork::sharedInstance().transfersInFlight(), 0u);
}

TEST_F(AsynNetworkTest, CancelFromAnotherThreadReachesTheTargetOnTheMainThread) {
  auto entity = transfer("/__slow", Json{{"seconds", "3"}});
  std::string requestID = send(entity);
  bool cancelled = false;
  // The join blocks the main thread, so the target can be called there only when waitForReturns
  // runs the loop afterwards. It also orders the write to cancelled before the read below.
  std::thread([&] { cancelled = AsynNetwork::sharedInstance().cancelRequest(requestID); }).join();
  EXPECT_TRUE(cancelled);
  ASSERT_TRUE(waitForReturns(1));
  EXPECT_TRUE(target->onMainThread[0]);
  EXPECT_EQ(entity->responseEntity->requestState, 2);
}

TEST_F(AsynNetworkTest, TransfersStartedFromAWorkerWhileOthersComplete) {
  constexpr int kEach = 15;
  for (int i = 0; i < kEach; ++i) send(transfer("/__echo", Json{{"from", "main"}, {"i", i}}));
  std::thread worker([&] {
    for (int i = 0; i < kEach; ++i) AsynNetwork::sharedInstance().requestData(target, transfer("/__echo", Json{{"i", i}}));
  });
  // The main loop completes transfers while the worker adds to the tables.
  bool done = waitForReturns(2 * kEach);
  // The join comes before the ASSERT, since leaving the test with the thread still joinable would
  // end the process. If the first wait ran out, a second one follows with all 30 transfers
  // started.
  worker.join();
  ASSERT_TRUE(done || waitForReturns(2 * kEach));
  for (const auto& returned : target->returned) EXPECT_EQ(returned->responseEntity->requestState, 0);
  EXPECT_EQ(AsynNetwork::sharedInstance().transfersInFlight(), 0u);
}

TEST_F(AsynNetworkTest, ConnectionFailureCarriesTheClientText) {
  auto entity = std::make_shared<RequestEntity>();
  entity->requestUrl = "http://127.0.0.1:" + std::to_string(closedPort()) + "/";
  send(entity);
  ASSERT_TRUE(waitForReturns(1));
  // State 1 is a failure with an error attached, unlike 0 for a finished transfer and 2 for a
  // cancelled one.
  EXPECT_EQ(entity->responseEntity->requestState, 1);
  ASSERT_TRUE(entity->responseEntity->error);
  EXPECT_EQ(entity->responseEntity->error->description, "A connection failure occurred");
}

}  // namespace
