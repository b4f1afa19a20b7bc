#include "Platform/Net/Reachability.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using kes::Reachability;

class ReachabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reachability::clearForcedStatuses();
    unsetenv("KES_FORCE_NETWORK");
  }
  void TearDown() override { SetUp(); }
};

TEST_F(ReachabilityTest, ForcingByHostThenSetterThenEnvironment) {
  auto internet = Reachability::reachabilityForInternetConnection();
  auto first = Reachability::reachabilityWithHostName("first.example");
  auto second = Reachability::reachabilityWithHostName("second.example");

  setenv("KES_FORCE_NETWORK", "cellular", 1);
  EXPECT_EQ(internet->currentReachabilityStatus(), 1);
  EXPECT_EQ(first->currentReachabilityStatus(), 1);

  Reachability::setForcedStatus(2);
  EXPECT_EQ(internet->currentReachabilityStatus(), 2);

  Reachability::setForcedHostStatus("first.example", 0);
  EXPECT_EQ(first->currentReachabilityStatus(), 0);
  EXPECT_FALSE(first->isReachable());
  EXPECT_EQ(second->currentReachabilityStatus(), 2);
  EXPECT_EQ(internet->currentReachabilityStatus(), 2);

  Reachability::setForcedHostStatus("first.example", std::nullopt);
  Reachability::setForcedStatus(std::nullopt);
  EXPECT_EQ(first->currentReachabilityStatus(), 1) << "back to the environment";
}

TEST_F(ReachabilityTest, StatusNames) {
  struct Case {
    const char* name;
    std::optional<int> want;
  };
  const Case cases[] = {{"none", 0}, {"cellular", 1}, {"wifi", 2}, {"WIFI", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(Reachability::statusFromName(c.name), c.want) << c.name;

  setenv("KES_FORCE_NETWORK", "bogus", 1);   // ignored: the real probe answers
  auto status = Reachability::reachabilityForInternetConnection()->currentReachabilityStatus();
  EXPECT_GE(status, 0);
  EXPECT_LE(status, 2);
}

// Real probes that ask nothing of a name server: the loopback host (from
// /etc/hosts) has a route; a name the resolver refuses to look up, for being
// no host name at all, has none. A well-formed unknown name would go out to
// the name server, which a test must not do.
TEST_F(ReachabilityTest, RealHostProbe) {
  EXPECT_EQ(Reachability::reachabilityWithHostName("127.0.0.1")->currentReachabilityStatus(), 2);
  EXPECT_EQ(Reachability::reachabilityWithHostName("localhost")->currentReachabilityStatus(), 2);
  EXPECT_EQ(Reachability::reachabilityWithHostName("not a host name")->currentReachabilityStatus(), 0);
}

TEST_F(ReachabilityTest, ProbeHostsAreSettings) {
  auto first = Reachability::firstProbeHost();
  auto second = Reachability::secondProbeHost();
  EXPECT_FALSE(first.empty());
  EXPECT_NE(first, second);
  Reachability::setProbeHosts("a.test", "b.test");
  EXPECT_EQ(Reachability::firstProbeHost(), "a.test");
  EXPECT_EQ(Reachability::secondProbeHost(), "b.test");
  Reachability::setProbeHosts(first, second);
}

}  // namespace
