// Helpers shared by the Net tests: a delegate that writes down every report,
// a suite with the fixture service, bounded waits on the main loop, a port
// nobody listens on and the bytes the service's /__bytes serves.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpQueue.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/FixtureService.h"
#include "tests/support/TemporaryHome.h"

namespace kes::test {

struct RecordingDelegate : HttpRequestDelegate, HttpQueueDelegate {
  std::vector<std::string> events;   // "headers:<tag>", "finished:<tag>", "failed:<tag>", "queueFinished"
  uint64_t bytesReported = 0;
  uint64_t queueBytes = 0;
  std::function<void(const std::shared_ptr<HttpRequest>&)> onFinished;

  void requestDidReceiveResponseHeaders(const std::shared_ptr<HttpRequest>& r, const HttpHeaders&) override {
    events.push_back("headers:" + std::to_string(r->tag));
  }
  void requestReceivedBytes(const std::shared_ptr<HttpRequest>&, uint64_t bytes, uint64_t) override {
    bytesReported += bytes;
  }
  void requestFinished(const std::shared_ptr<HttpRequest>& r) override {
    events.push_back("finished:" + std::to_string(r->tag));
    if (onFinished) onFinished(r);
  }
  void requestFailed(const std::shared_ptr<HttpRequest>& r) override {
    events.push_back("failed:" + std::to_string(r->tag));
  }
  void queueReceivedBytes(HttpQueue&, uint64_t, uint64_t total) override { queueBytes = total; }
  void queueFinished(HttpQueue&) override { events.push_back("queueFinished"); }

  size_t count(const std::string& event) const { return std::count(events.begin(), events.end(), event); }
  // Events other than headers, which come and go with each attempt.
  std::vector<std::string> ends() const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.rfind("headers:", 0) != 0) out.push_back(e);
    return out;
  }
};

inline bool waitFor(const std::function<bool()>& done, double seconds = 20) {
  return RunLoop::main().runUntil(done, seconds);
}

inline bool waitForEnd(const std::shared_ptr<HttpRequest>& request, double seconds = 20) {
  return waitFor([&] { return request->isFinished(); }, seconds) && (RunLoop::main().runFor(0.05), true);
}

// A suite that shares one fixture service, started before its first test,
// reset before each and stopped after its last, with the main run loop bound
// to the test's thread.
class FixtureServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    service = new FixtureService();
    service->start();
  }
  static void TearDownTestSuite() {
    delete service;
    service = nullptr;
  }
  void SetUp() override {
    RunLoop::main().bindToCurrentThread();
    service->reset();
  }

  static inline FixtureService* service = nullptr;
};

// A loopback port nobody listens on.
inline int closedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

inline std::string bytePattern(size_t from, size_t to) {   // what /__bytes serves
  std::string bytes;
  for (size_t i = from; i < to; ++i) bytes.push_back(static_cast<char>(i % 251));
  return bytes;
}

}  // namespace kes::test
