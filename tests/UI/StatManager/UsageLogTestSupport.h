// Shared set-up of the usage-log tests: a throw-away home, the main loop on a
// virtual clock, every server at the fixture service, the network reachable,
// and the stat manager emptied and armed again on that clock.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/DataCenter/AsynNetwork.h"
#include "Classes/UI/StatManager/KestrovaStatManager.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/Reachability.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/NetworkState.h"
#include "tests/support/TemporaryHome.h"

namespace usagelogtest {

using kes::test::fixture;

// The file names of the uploads the fixture received, in order.
inline std::vector<std::string> uploadedNames() {
  std::vector<std::string> names;
  for (const auto& record : fixture().requests()) {
    if (record.value("path", "") != "/app/index.php") continue;
    for (const auto& file : record["files"]) names.push_back(file.value("filename", ""));
  }
  return names;
}

inline int permissionQueries() {
  int count = 0;
  for (const auto& record : fixture().requests()) count += record.value("path", "") == "/app/config/" ? 1 : 0;
  return count;
}

// Runs posted work until done(); each try makes one round trip to the
// fixture, which bounds the wait without sleeping.
inline bool waitUntil(const std::function<bool()>& done, int tries = 3000) {
  for (int i = 0; i < tries && !done(); ++i) {
    kes::RunLoop::main().runOnce();
    fixture().requests();
  }
  return done();
}

inline kes::WallTime daysAgo(int days) {
  return kes::Date::now() - std::chrono::duration_cast<kes::WallTime::duration>(std::chrono::hours(24 * days));
}

class UsageLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kes::RunLoop::main().bindToCurrentThread();
    kes::RunLoop::main().reset();
    kes::RunLoop::main().useVirtualClock();
    kes::Reachability::setProbeHosts("127.0.0.1", "127.0.0.1");
    kes::test::setNetworkReachable(true);
    fixture().reset();
    manager = KestrovaStatManager::sharedKestrovaStatManager();
    manager->resetForTesting();
    KestrovaStatManager::sharedKestrovaStatManager();   // arms the timer on this test's clock
  }
  void TearDown() override {
    waitUntil([] { return AsynNetwork::sharedInstance().transfersInFlight() == 0; });
    manager->resetForTesting();
    kes::RunLoop::main().reset();
  }

  std::string folder() const { return KestrovaStatManager::logFolder(); }
  std::string pathOf(const std::string& name) const { return kes::FileManager::join(folder(), name); }
  void writeFile(const std::string& name, const std::string& text = "bootstrap,x\n") {
    kes::FileManager::createDirectories(folder());
    ASSERT_TRUE(kes::FileManager::writeFileAtomically(pathOf(name), text));
  }
  std::vector<std::string> folderNames() const { return kes::FileManager::list(folder()); }

  kes::test::TemporaryHome home;
  std::shared_ptr<KestrovaStatManager> manager;
};

}  // namespace usagelogtest
