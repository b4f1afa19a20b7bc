// Queue semantics the episode and ad-material fetchers rely on, against the
// loopback fixture service.
#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Net/HttpQueue.h"
#include "tests/Platform/Net/NetTestSupport.h"
#include "tests/support/FixtureService.h"

namespace {

using namespace kes;
using kes::test::RecordingDelegate;
using kes::test::waitFor;

// The queue and its requests report to one recorder, so its list shows how their ends follow each
// other. Nothing is sent until a test calls go().
class HttpQueueTest : public kes::test::FixtureServiceTest {
 protected:
  void SetUp() override {
    FixtureServiceTest::SetUp();
    queue->setDelegate(delegate);
  }

  // The tag is what names the request in the recorded events, as in "finished:1" or "failed:2".
  std::shared_ptr<HttpRequest> add(const std::string& path, int tag) {
    auto r = HttpRequest::make(service->baseUrl() + path);
    r->tag = tag;
    r->delegate = delegate;
    queue->addOperation(r);
    return r;
  }
  // Returns whether the end was reported in time, after a short extra run so that a second or late
  // report is recorded before the test counts.
  bool waitForQueueFinished(double seconds = 20) {
    bool done = waitFor([&] { return delegate->count("queueFinished") > 0; }, seconds);
    RunLoop::main().runFor(0.2);   // anything late would show now
    return done;
  }

  kes::test::TemporaryHome home;
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  std::shared_ptr<HttpQueue> queue = HttpQueue::make();
};

TEST_F(HttpQueueTest, WaitsForGoAndRunsAtMostTheSetNumber) {
  queue->setMaxConcurrentOperationCount(2);
  for (int tag = 1; tag <= 3; ++tag) add("/__slow?seconds=2", tag);
  RunLoop::main().runFor(0.2);
  EXPECT_TRUE(service->requests().empty()) << "nothing starts before go()";
  queue->go();
  ASSERT_TRUE(waitFor([&] { return service->requests().size() >= 2; }, 10));
  // Half a second is well inside the two seconds the first two requests take, so no place has come
  // free yet.
  RunLoop::main().runFor(0.5);
  EXPECT_EQ(service->requests().size(), 2u) << "the third waits for a place";
  ASSERT_TRUE(waitForQueueFinished());
  EXPECT_EQ(service->requests().size(), 3u);
  EXPECT_EQ(delegate->ends().back(), "queueFinished");
  EXPECT_EQ(delegate->count("queueFinished"), 1u);
  EXPECT_EQ(queue->requestsCount(), 0u);
}

// A request queued from inside the finish report of the last running one
// keeps the queue going. The two first run side by side and may end in
// either order; the third is added from whichever report comes second.
TEST_F(HttpQueueTest, QueueFinishedFollowsTheLastFinishEvenWhenOneIsAddedFromAReport) {
  int finished = 0;
  delegate->onFinished = [&](const std::shared_ptr<HttpRequest>&) {
    // The count equals 2 just once, so the report of request 9 itself adds nothing more.
    if (++finished == 2) add("/__bytes?size=3000", 9);
  };
  add("/__bytes?size=1000", 1);
  add("/__bytes?size=2000", 2);
  queue->go();
  ASSERT_TRUE(waitForQueueFinished());
  auto ends = delegate->ends();
  ASSERT_EQ(ends.size(), 4u);
  // The first two may end in either order, so they alone are sorted; the places of 9 and
  // queueFinished stay as recorded.
  std::sort(ends.begin(), ends.begin() + 2);
  EXPECT_EQ(ends, (std::vector<std::string>{"finished:1", "finished:2", "finished:9", "queueFinished"}));
  // 1000 + 2000 + 3000: the request added late counts towards the same run.
  EXPECT_EQ(queue->bytesDownloadedSoFar(), 6000u);
  EXPECT_EQ(delegate->queueBytes, 6000u);
}

TEST_F(HttpQueueTest, FailureCancelsTheOthersOnlyWhenAsked) {
  for (bool cancelOthers : {true, false}) {
    // Both rounds share the queue and the recorder, so the old events must go or the second
    // round's counts would include the first's.
    delegate->events.clear();
    queue->setShouldCancelAllRequestsOnFailure(cancelOthers);
    // Three places let all three requests run together, so the refused connection fails while the
    // slow ones still have most of their second to go.
    queue->setMaxConcurrentOperationCount(3);
    auto refused = HttpRequest::make("http://127.0.0.1:" + std::to_string(kes::test::closedPort()) + "/");
    refused->tag = 1;
    refused->delegate = delegate;
    add("/__slow?seconds=1", 2);
    add("/__slow?seconds=1", 3);
    queue->addOperation(refused);
    queue->go();
    ASSERT_TRUE(waitForQueueFinished());
    EXPECT_EQ(delegate->count("failed:1"), 1u);
    // A cancelled request is reported as failed; without cancelling, the same two run on to their
    // normal finish.
    EXPECT_EQ(delegate->count(cancelOthers ? "failed:2" : "finished:2"), 1u) << cancelOthers;
    EXPECT_EQ(delegate->count(cancelOthers ? "failed:3" : "finished:3"), 1u) << cancelOthers;
    EXPECT_EQ(delegate->count("queueFinished"), 1u);
    EXPECT_EQ(delegate->ends().back(), "queueFinished");
  }
}

TEST_F(HttpQueueTest, CancelAllReportsEachCancelledThenTheEnd) {
  queue->setMaxConcurrentOperationCount(1);
  auto running = add("/__slow?seconds=1", 1);
  auto waiting = add("/__slow?seconds=1", 2);
  queue->go();
  // Waits until the service has seen the first request, so that the cancel meets one request
  // running and one still queued.
  ASSERT_TRUE(waitFor([&] { return service->requests().size() == 1; }, 10));
  queue->cancelAllOperations();
  ASSERT_TRUE(waitForQueueFinished());
  // Longer than the second the slow answer takes, so a finish reported after the cancel would show
  // up.
  RunLoop::main().runFor(1.2);
  EXPECT_EQ(delegate->ends(), (std::vector<std::string>{"failed:1", "failed:2", "queueFinished"}));
  EXPECT_TRUE(running->isCancelled());
  EXPECT_TRUE(waiting->isCancelled());
  EXPECT_EQ(service->requests().size(), 1u) << "the waiting request never went out";
}

TEST_F(HttpQueueTest, ResetStopsEveryReportAndWaitsForGoAgain) {
  add("/__slow?seconds=0.5", 1);
  add("/__bytes?size=100", 2);
  queue->go();
  queue->reset();
  // The slow answer is due after 0.5 s, so a full second gives both dropped requests time to
  // report if they still could.
  RunLoop::main().runFor(1.0);
  EXPECT_TRUE(delegate->events.empty());
  EXPECT_EQ(queue->requestsCount(), 0u);
  EXPECT_FALSE(queue->isStarted());

  // The second run sets the delegate again, so it does not depend on reset() having kept it.
  queue->setDelegate(delegate);
  add("/__bytes?size=100", 3);
  queue->go();
  ASSERT_TRUE(waitForQueueFinished());
  EXPECT_EQ(delegate->ends(), (std::vector<std::string>{"finished:3", "queueFinished"}));
  // Just the 100 bytes of request 3: nothing from the run before the reset is counted.
  EXPECT_EQ(queue->bytesDownloadedSoFar(), 100u);
}

}  // namespace
