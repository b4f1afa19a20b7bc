// Helpers of the channel-page and search tests: a throw-away home, one fixture
// service for the whole program with every server role pointed at it, the
// network state forced, and a screen that writes down what reaches it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Platform/Foundation/RunLoop.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/NetworkState.h"
#include "tests/support/TemporaryHome.h"

namespace channeltest {

using kes::test::fixture;
using kes::test::TemporaryHome;

// The network state is forced through the shared helper; the channel tests
// know it by this name.
inline void forceNetwork(bool reachable) { kes::test::setNetworkReachable(reachable); }

struct RecordingScreen : UIReloadDataDelegate {
  std::vector<std::shared_ptr<DisToUIDelegateEntity>> received;
  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override { received.push_back(entity); }
};

// The requests the fixture service received on `path`.
inline std::vector<kes::Json> requestsTo(const std::string& path) {
  std::vector<kes::Json> found;
  for (const auto& request : fixture().requests()) {
    if (request["path"] == path) found.push_back(request);
  }
  return found;
}

// The value of `key` in a logged request's query; nullopt when it was not sent.
inline std::optional<std::string> queryValue(const kes::Json& request, const std::string& key) {
  for (const auto& pair : request["query"]) {
    if (pair[0] == key) return pair[1].get<std::string>();
  }
  return std::nullopt;
}

// The main loop on the real clock, the network reachable, a fresh home.
struct NetworkTest : ::testing::Test {
  void SetUp() override {
    kes::RunLoop::main().bindToCurrentThread();
    kes::RunLoop::main().useRealClock();
    fixture().reset();
    forceNetwork(true);
  }
  void TearDown() override {
    kes::RunLoop::main().runFor(0.05);
    forceNetwork(true);
  }
  static bool waitFor(const std::function<bool()>& done, double seconds = 20) {
    return kes::RunLoop::main().runUntil(done, seconds);
  }
  // A distributor whose screen is the recording one.
  template <class Distribute>
  std::shared_ptr<Distribute> make() {
    auto distribute = std::make_shared<Distribute>();
    distribute->reloadDelegate = screen;
    return distribute;
  }
  bool waitForAnswers(size_t count) {
    return waitFor([&] { return screen->received.size() >= count; });
  }
  TemporaryHome home;
  std::shared_ptr<RecordingScreen> screen = std::make_shared<RecordingScreen>();
};

}  // namespace channeltest
