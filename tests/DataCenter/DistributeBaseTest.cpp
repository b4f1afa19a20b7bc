// The distributor base: one request per type in flight, deferred delivery to
// the screen, silence when destroyed, one-off jobs kept alive.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "Classes/DataCenter/AsynNetwork.h"
#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/DistributeBase.h"
#include "Classes/DataCenter/NetWorkServiceBase.h"
#include "Classes/Utility/Utility_UrlString.h"
#include "tests/DataCenter/DataCenterTestSupport.h"

namespace {

using kes::Json;
using roadtest::fixture;
using roadtest::RecordingScreen;
using roadtest::waitFor;

// A feature distributor as features write them: every outcome to the screen.
class SampleDistributor : public DistributeBase {
 public:
  // Counts successful outcomes alone, while finishes counts each outcome, so a cancel or a failure
  // raises only the second.
  int successes = 0;
  int finishes = 0;
  std::shared_ptr<EntityBase> model;
  // Overriding this replaces the plain base's forwarding to the request's own delegate; the screen
  // hears only because sendInfoToUI is called here. The count goes up first, so tests can stop the
  // loop on it before the queued delivery runs.
  void RequestFinish(const ResponseEntity& response) override {
    ++finishes;
    sendInfoToUI(response);
  }

 protected:
  // RequestFinish above does not call this hook itself; the base runs it, and for successful
  // outcomes only.
  void requestSuccessOperation(const ResponseEntity& response) override {
    ++successes;
    model = response.returnModel<EntityBase>();
  }
};

constexpr uint32_t kReportType = 30;   // the address comes with the request
constexpr uint32_t kListType = 15;

class DistributeBaseTest : public roadtest::NetworkTest {
 protected:
  // The base SetUp binds the main loop to this thread and resets the fixture, so it has to run
  // before a test sends anything.
  void SetUp() override {
    NetworkTest::SetUp();
    distributor->reloadDelegate = screen;
  }
  // A request of type 30 to an envelope the fixture answers with "succ".
  std::shared_ptr<BaseRequestEntity> report(bool cancellable = true) {
    // The second argument picks the source: in these tests 3 goes to the network and 1 reads the
    // cache alone.
    auto r = DistributeBase::createBaseRequestWithRequestType(kReportType, 3, nullptr);
    r->requestUrl = fixture().baseUrl() + "/__gzip";
    r->canBeCanceled = cancellable;
    return r;
  }
  // Waits for at least n deliveries and gives false if they do not come within waitFor's 20
  // seconds.
  bool screenHears(size_t n) { return waitFor([&] { return screen->received.size() >= n; }); }

  // The fixture holds the only lasting owners of both objects, so a test can reset one and watch
  // through a weak_ptr whether anything else keeps it alive.
  std::shared_ptr<SampleDistributor> distributor = std::make_shared<SampleDistributor>();
  std::shared_ptr<RecordingScreen> screen = std::make_shared<RecordingScreen>();
};

TEST_F(DistributeBaseTest, SuccessReachesTheScreenOnALaterTurn) {
  auto requestID = distributor->askInfoWithRequestEntity(report());
  ASSERT_TRUE(requestID);
  EXPECT_EQ(distributor->requestIDDir.at(kReportType), *requestID);
  // Waiting on finishes, not on the screen, stops the loop between the outcome and its queued
  // delivery, which is the moment the next two checks look at.
  ASSERT_TRUE(waitFor([&] { return distributor->finishes == 1; }));
  EXPECT_TRUE(screen->received.empty()) << "the screen hears on a later turn";
  EXPECT_TRUE(distributor->requestIDDir.empty());
  ASSERT_TRUE(screenHears(1));
  const auto& entity = *screen->received[0];
  EXPECT_EQ(entity.dataType, static_cast<int>(kReportType));
  EXPECT_EQ(entity.returnType, 0);
  // The source is 2 for a network success and 1 for a cache answer; the cancelled and failed
  // network requests below report 0.
  EXPECT_EQ(entity.dataSourceType, 2);
  EXPECT_FALSE(entity.returnErrorStr);
  EXPECT_EQ(distributor->successes, 1);
}

TEST_F(DistributeBaseTest, NewerCancellableRequestCancelsTheOlder) {
  // The delay keeps the first request in flight while the second is asked; without it there might
  // be nothing left to cancel.
  fixture().fault("/__gzip", "delay", 0.3);
  auto first = distributor->askInfoWithRequestEntity(report());
  auto second = distributor->askInfoWithRequestEntity(report());
  ASSERT_TRUE(first && second);
  EXPECT_EQ(distributor->finishes, 1) << "the older one's cancel is delivered inside the second ask";
  EXPECT_EQ(distributor->requestIDDir.at(kReportType), *second);
  ASSERT_TRUE(screenHears(2));
  // returnType is 0 for success, 1 for failure and 2 for a cancel. The cancel was queued first, so
  // it also reaches the screen first.
  EXPECT_EQ(screen->received[0]->returnType, 2);
  EXPECT_EQ(screen->received[0]->returnErrorStr, "请求已经取消");
  EXPECT_EQ(screen->received[0]->dataSourceType, 0);
  EXPECT_EQ(screen->received[1]->returnType, 0);
  EXPECT_EQ(distributor->successes, 1);
}

TEST_F(DistributeBaseTest, RequestsThatCannotBeCancelledBothComplete) {
  auto first = distributor->askInfoWithRequestEntity(report(false));
  auto second = distributor->askInfoWithRequestEntity(report(false));
  // The table holds one ID per type, so the second ask overwrites the first ID although both
  // transfers go on.
  EXPECT_EQ(distributor->requestIDDir.size(), 1u);
  EXPECT_EQ(distributor->requestIDDir.at(kReportType), *second);
  ASSERT_TRUE(waitFor([&] { return distributor->finishes >= 1; }));
  EXPECT_TRUE(distributor->requestIDDir.empty()) << "the first outcome clears the type, whichever it was";
  ASSERT_TRUE(screenHears(2));
  EXPECT_EQ(screen->received[0]->returnType, 0);
  EXPECT_EQ(screen->received[1]->returnType, 0);
}

TEST_F(DistributeBaseTest, CacheAnswerWhileANetworkRequestIsInFlight) {
  roadtest::registerSampleModels();
  // Holds the network reply back long enough for the cache answer to overtake it.
  fixture().fault("/list/", "delay", 0.3);
  auto network = DistributeBase::createBaseRequestWithRequestType(kListType, 3, nullptr);
  ASSERT_TRUE(distributor->askInfoWithRequestEntity(network));

  auto local = DistributeBase::createBaseRequestWithRequestType(kListType, 1, nullptr);
  // The cache file is named after the joined address, so the test has to join the same address and
  // parameters as the request, or the ask would miss the entry.
  std::string joined = Utility_UrlString::jointUrlString(fixture().baseUrl() + "/list/", *local->requestParams);
  // An empty model is enough, since only its class is checked; that class must be registered to be
  // restored from the file.
  roadtest::RoadSampleModel cached;
  ASSERT_TRUE(NetWorkServiceBase::sharedInstance()->writeCacheWithEntity(cached, NetWorkServiceBase::cachePathOfJoinedUrl(joined)));
  // No ID comes back because nothing was sent: the outcome has already been delivered inside the
  // call.
  EXPECT_EQ(distributor->askInfoWithRequestEntity(local), std::nullopt);
  EXPECT_EQ(distributor->finishes, 1);
  EXPECT_TRUE(distributor->requestIDDir.empty()) << "the cache outcome forgets the type's entry";
  EXPECT_TRUE(std::dynamic_pointer_cast<roadtest::RoadSampleModel>(distributor->model));

  ASSERT_TRUE(screenHears(2)) << "the network request was not cancelled";
  EXPECT_EQ(screen->received[0]->returnType, 0);
  EXPECT_EQ(screen->received[0]->dataSourceType, 1);
  EXPECT_EQ(screen->received[1]->returnType, 1) << "the fixture has no list page: a bad envelope";
  EXPECT_EQ(screen->received[1]->dataSourceType, 0);
}

TEST_F(DistributeBaseTest, MissingCacheEntryFailsWithoutText) {
  auto local = DistributeBase::createBaseRequestWithRequestType(kListType, 1, nullptr);
  EXPECT_EQ(distributor->askInfoWithRequestEntity(local), std::nullopt);
  EXPECT_EQ(distributor->finishes, 1);
  EXPECT_TRUE(screen->received.empty());
  // One turn of the loop is enough, because the delivery was queued during the ask.
  kes::RunLoop::main().runOnce();
  ASSERT_EQ(screen->received.size(), 1u);
  EXPECT_EQ(screen->received[0]->returnType, 1);
  EXPECT_FALSE(screen->received[0]->returnErrorStr);
  // Source 1 does not fall back to the network when the entry is missing.
  EXPECT_TRUE(fixture().requests().empty());
}

TEST_F(DistributeBaseTest, WithoutAScreenTheModelIsStillKept) {
  // With no screen to hear of it, the success hook must still run, since that is where a feature
  // keeps its model.
  distributor->reloadDelegate.reset();
  distributor->askInfoWithRequestEntity(report());
  ASSERT_TRUE(waitFor([&] { return distributor->successes == 1; }));
}

TEST_F(DistributeBaseTest, AScreenThatIsGoneIsNeverCalled) {
  distributor->askInfoWithRequestEntity(report());
  ASSERT_TRUE(waitFor([&] { return distributor->finishes == 1; }));
  std::weak_ptr<RecordingScreen> watch = screen;
  // This is the last strong reference, so the expired watch below shows that neither the
  // distributor nor the queued delivery owns the screen.
  screen.reset();   // gone between the outcome and the queued delivery
  kes::RunLoop::main().runFor(0.1);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(distributor->successes, 1);
}

TEST_F(DistributeBaseTest, DestroyedDistributorCancelsSilently) {
  fixture().fault("/__gzip", "delay", 0.3);
  std::weak_ptr<SampleDistributor> watch = distributor;
  {
    // The ask stores the distributor in the request as its delegate, so this record must go out of
    // scope before reset() can drop the last owner.
    auto r = report();
    ASSERT_TRUE(distributor->askInfoWithRequestEntity(r));
    EXPECT_EQ(AsynNetwork::sharedInstance().transfersInFlight(), 1u);
  }   // the feature drops its request record
  distributor.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(AsynNetwork::sharedInstance().transfersInFlight(), 0u) << "its request was cancelled";
  // Twice the 0.3 second delay, so a reply that had escaped the cancel would arrive within this
  // wait.
  kes::RunLoop::main().runFor(0.6);
  EXPECT_TRUE(screen->received.empty());
}

TEST_F(DistributeBaseTest, OneOffDistributorLivesUntilItsOutcomeIsDelivered) {
  auto oneOff = std::make_shared<SampleDistributor>();
  // Must be set before the ask: with the outside owner gone, this flag is what keeps the
  // distributor alive until the screen has its answer.
  oneOff->keepAliveUntilDelivered = true;
  oneOff->reloadDelegate = screen;
  std::weak_ptr<SampleDistributor> watch = oneOff;
  oneOff->askInfoWithRequestEntity(report());
  oneOff.reset();
  ASSERT_FALSE(watch.expired());
  ASSERT_TRUE(screenHears(1));
  EXPECT_EQ(screen->received[0]->returnType, 0);
  // screenHears returns as soon as the entity is in the list, so one more turn lets the
  // distributor let go of itself.
  kes::RunLoop::main().runOnce();
  EXPECT_TRUE(watch.expired()) << "released once the screen has heard";
}

// A distributor belongs to the main loop: asked from a worker, the thread
// check names the caller and ends the program before the table is touched.
TEST_F(DistributeBaseTest, AnAskFromAWorkerIsStoppedByTheThreadCheck) {
#ifdef KES_THREAD_CHECKS
  // This style runs the test program again for the death statement instead of only forking, which
  // suits a process that may already have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The join matters: destroying a joinable thread also ends the program, but without the expected
  // message. If the check did not fire, the statement would return normally and the test would
  // fail.
  EXPECT_DEATH(
      {
        std::thread worker([&] { distributor->askInfoWithRequestEntity(report()); });
        worker.join();
      },
      "askInfoWithRequestEntity off the main thread");
#else
  GTEST_SKIP() << "thread checks are off in this build";
#endif
}

TEST_F(DistributeBaseTest, PlainBaseForwardsToTheDelegateTheRequestNamed) {
  auto base = std::make_shared<DistributeBase>();
  auto delegate = std::make_shared<roadtest::RecordingRequestDelegate>();
  auto r = report();
  r->requestDelegate = delegate;
  base->askInfoWithRequestEntity(r);
  // The base puts itself in the request's delegate slot and passes the outcome on to the delegate
  // it found there.
  EXPECT_EQ(r->requestDelegate, base);
  ASSERT_TRUE(waitFor([&] { return !delegate->outcomes.empty(); }));
  EXPECT_EQ(delegate->outcomes[0].state, 0);

  auto subclassRequest = report();
  subclassRequest->requestDelegate = delegate;
  distributor->askInfoWithRequestEntity(subclassRequest);
  ASSERT_TRUE(waitFor([&] { return distributor->finishes == 1; }));
  // The one outcome is still that of the plain base, because SampleDistributor overrides
  // RequestFinish.
  EXPECT_EQ(delegate->outcomes.size(), 1u) << "a subclass does not forward";
}

}  // namespace
