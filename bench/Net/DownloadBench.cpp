// Download rates from the loopback fixture service with the process-wide
// bandwidth limit off and at 16384 B/s (the rate used while a remote stream
// plays), with one transfer and with three sharing the limit.
//   NetBench            prints rate (B/s) and, when limited, the deviation
//                       from the limit in per cent (it should stay within 5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpQueue.h"
#include "tests/support/FixtureService.h"

namespace {

kes::test::FixtureService& service() {
  static kes::test::FixtureService* s = [] {
    auto* started = new kes::test::FixtureService();
    started->start();
    return started;
  }();
  return *s;
}

struct Counter : kes::HttpQueueDelegate {
  bool finished = false;
  void queueFinished(kes::HttpQueue&) override { finished = true; }
};

// args: limit in bytes per second, total kilobytes, parallel transfers
void BM_Download(benchmark::State& state) {
  const uint64_t limit = static_cast<uint64_t>(state.range(0));
  const uint64_t totalBytes = static_cast<uint64_t>(state.range(1)) * 1024;
  const int transfers = static_cast<int>(state.range(2));
  kes::RunLoop::main().bindToCurrentThread();
  std::string url = service().baseUrl() + "/__bytes?size=" + std::to_string(totalBytes / transfers);
  kes::HttpClient::setMaxBandwidthPerSecond(limit);

  uint64_t received = 0;
  double seconds = 0;
  for (auto _ : state) {
    auto counter = std::make_shared<Counter>();
    auto queue = kes::HttpQueue::make();
    queue->setMaxConcurrentOperationCount(transfers);
    queue->setDelegate(counter);
    for (int i = 0; i < transfers; ++i) queue->addOperation(kes::HttpRequest::make(url));
    auto start = std::chrono::steady_clock::now();
    queue->go();
    kes::RunLoop::main().runUntil([&] { return counter->finished; }, 600);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    received += queue->bytesDownloadedSoFar();
  }
  kes::HttpClient::setMaxBandwidthPerSecond(0);

  double rate = seconds > 0 ? static_cast<double>(received) / seconds : 0;
  state.counters["rate_Bps"] = rate;
  state.counters["received_B"] = static_cast<double>(received);
  if (limit > 0) state.counters["off_limit_pct"] = 100.0 * (rate - static_cast<double>(limit)) / static_cast<double>(limit);
  if (received < totalBytes / transfers * transfers * state.iterations()) state.SkipWithError("download incomplete");
}

BENCHMARK(BM_Download)
    ->ArgNames({"limit", "kb", "transfers"})
    ->Args({0, 16384, 1})
    ->Args({0, 16384, 3})
    ->Args({16384, 512, 1})
    ->Args({16384, 512, 3})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
