/*
 * Checks who hears a posted notification and for how long. An observer is registered with an
 * owner, a name, a callback and optionally a sender, and post() delivers to the matching ones in
 * registration order. The owner's lifetime bounds the registration, so the tests release shared
 * pointers to end one. Explicit removal works by token, by owner and name, or by owner alone.
 */
#include "Platform/Foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using kes::Notification;
using kes::NotificationCenter;

namespace {
class NotificationCenterTest : public ::testing::Test {
 protected:
  void TearDown() override { center.reset(); }
  NotificationCenter center;
};
}  // namespace

TEST_F(NotificationCenterTest, DestroyedObserverIsNeverCalled) {
  int calls = 0;
  auto owner = std::make_shared<int>(0);
  center.addObserver(owner, "refresh", [&](const Notification&) { ++calls; });
  center.post("refresh");
  EXPECT_EQ(calls, 1);
  // This was the last strong reference, so the centre must not hold one of its own; otherwise the
  // second post would still count.
  owner.reset();
  center.post("refresh");
  EXPECT_EQ(calls, 1);
}

TEST_F(NotificationCenterTest, OwnerReleasedDuringAPostIsHeldForThatPostThenDropped) {
  auto second = std::make_shared<int>(0);
  auto first = std::make_shared<int>(0);
  int secondCalls = 0;
  // Registered first, so it runs first and drops the last outside reference to the second owner
  // while the post is still under way.
  center.addObserver(first, "n", [&](const Notification&) { second.reset(); });
  center.addObserver(second, "n", [&](const Notification&) { ++secondCalls; });
  center.post("n");
  // The post keeps each target alive for its own delivery; on the next post it is gone.
  center.post("n");
  EXPECT_EQ(secondCalls, 1);
}

TEST_F(NotificationCenterTest, DeliversNameObjectAndUserInfoToMatchingObserversOnly) {
  auto owner = std::make_shared<int>(0);
  auto sender = std::make_shared<std::string>("sender");
  auto other = std::make_shared<std::string>("other");
  std::vector<std::string> seen;
  center.addObserver(owner, "pushSRView", [&](const Notification& n) {
    seen.push_back(n.name + ":" + n.userInfo.value("page", ""));
  });
  // An empty name matches any notification, whatever its name or sender.
  center.addObserver(owner, "", [&](const Notification& n) { seen.push_back("any:" + n.name); });
  center.addObserver(owner, "popSRView", [&](const Notification& n) { seen.push_back("filtered:" + n.name); },
                     sender);

  center.post("pushSRView", nullptr, {{"page", "1"}});
  center.post("popSRView", other);
  center.post("popSRView", sender);
  // The first post reaches the named and the catch-all observer. The one from "other" reaches only
  // the catch-all, since the filter wants "sender". The last reaches the catch-all and then the
  // filtered one: five entries in all.
  EXPECT_EQ(seen, (std::vector<std::string>{"pushSRView:1", "any:pushSRView", "any:popSRView", "any:popSRView",
                                            "filtered:popSRView"}));
}

TEST_F(NotificationCenterTest, RemovedObserversStopHearing) {
  auto owner = std::make_shared<int>(0);
  int a = 0, b = 0, c = 0;
  unsigned long token = center.addObserver(owner, "a", [&](const Notification&) { ++a; });
  center.addObserver(owner, "b", [&](const Notification&) { ++b; });
  center.addObserver(owner, "c", [&](const Notification&) { ++c; });

  center.removeObserver(token);
  center.post("a");
  // Removes one name for this owner; "c" stays registered, as the next post shows.
  center.removeObserver(owner.get(), "b");
  center.post("b");
  center.post("c");
  center.removeObserver(owner.get());
  center.post("c");
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  // Counts the post made before the owner was removed altogether, and not the one after.
  EXPECT_EQ(c, 1);
}
