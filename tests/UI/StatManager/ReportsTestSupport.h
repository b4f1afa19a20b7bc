// Shared set-up of the report tests: a throw-away home, the main loop on a
// virtual clock, the statistics server at the fixture service, the network
// state forced reachable or not, and the reports the fixture has received.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/DataCenter/AsynNetwork.h"
#include "Classes/Download/DiskCapacity.h"
#include "Classes/UI/StatManager/ReportCenter.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/Reachability.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/NetworkState.h"
#include "tests/support/TemporaryHome.h"

namespace reporttest {

using kes::test::fixture;

// One report as the fixture decoded it: its path and its keys in order.
struct Received {
  std::string path;
  std::vector<std::pair<std::string, std::string>> query;

  std::vector<std::string> keys() const {
    std::vector<std::string> k;
    for (const auto& [key, value] : query) k.push_back(key);
    return k;
  }
  std::string operator[](const std::string& key) const {
    for (const auto& [k, v] : query)
      if (k == key) return v;
    return "<absent>";
  }
};

inline std::vector<Received> receivedReports() {
  std::vector<Received> out;
  for (const auto& record : fixture().requests()) {
    std::string path = record.value("path", "");
    if (path.rfind("/ecom_mobile/", 0) != 0) continue;
    Received r{path, {}};
    for (const auto& pair : record["query"]) r.query.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    out.push_back(std::move(r));
  }
  return out;
}

// Runs posted work (not the clock) until the fixture holds `count` reports;
// each look is one round trip to the fixture, so the wait is bounded by tries.
inline std::vector<Received> waitForReports(size_t count, int tries = 3000) {
  std::vector<Received> got;
  for (int i = 0; i < tries; ++i) {
    kes::RunLoop::main().runOnce();
    got = receivedReports();
    if (got.size() >= count) break;
  }
  return got;
}

// Runs posted work until done(); each try makes one round trip to the fixture,
// which bounds the wait without sleeping.
inline bool waitUntil(const std::function<bool()>& done, int tries = 3000) {
  for (int i = 0; i < tries && !done(); ++i) {
    kes::RunLoop::main().runOnce();
    receivedReports();
  }
  return done();
}

using kes::test::setNetworkReachable;

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kes::RunLoop::main().bindToCurrentThread();
    kes::RunLoop::main().reset();
    kes::RunLoop::main().useVirtualClock();
    kes::Reachability::setProbeHosts("127.0.0.1", "127.0.0.1");
    setNetworkReachable(true);
    fixture().reset();   // also points every server role at it
    ReportCenter::sharedInstance().arrayReport.clear();
  }
  // Endings dropped by the loop's reset would keep the transport's places.
  void TearDown() override {
    waitUntil([] { return AsynNetwork::sharedInstance().transfersInFlight() == 0; });
    ReportCenter::sharedInstance().arrayReport.clear();
    DiskCapacity::setFileSystemAttributesSource(nullptr);
    setNetworkReachable(true);
    kes::RunLoop::main().reset();
  }
  kes::test::TemporaryHome home;
};

}  // namespace reporttest
