// The shared output level: set by the program it reaches every player and is
// announced on a later turn; changed outside (a player's own volume through
// libmpv) it becomes the level, reaches the other players and is announced.
#include <mpv/client.h>

#include "MediaTestSupport.h"

namespace kes::testing {
namespace {

double mpvVolume(const MoviePlayerController& player) {
  double percent = -1;
  mpv_get_property(player.handle(), "volume", MPV_FORMAT_DOUBLE, &percent);
  return percent;
}

class SystemVolumeTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    NotificationCenter::defaultCenter().addObserver(owner, SystemVolumeDidChangeNotification,
                                                    [this](const Notification& n) {
                                                      heard.push_back(n.userInfo.value(SystemVolumeNotificationParameter, -1.0));
                                                    });
  }
  std::shared_ptr<int> owner = std::make_shared<int>(0);
  std::vector<double> heard;
};

TEST_F(SystemVolumeTest, ALevelSetByTheProgramReachesEveryPlayerAndIsAnnouncedOnce) {
  auto first = MoviePlayerController::create();
  auto second = MoviePlayerController::create();
  ASSERT_TRUE(first && second);
  SystemVolume::shared().setVolume(0.4);
  EXPECT_TRUE(heard.empty()) << "announced before a later turn";
  SystemVolume::shared().setVolume(0.4);
  ASSERT_TRUE(waitFor([&] { return !heard.empty() && mpvVolume(*first) == 40 && mpvVolume(*second) == 40; }));
  EXPECT_EQ(heard, std::vector<double>{0.4});

  auto later = MoviePlayerController::create();
  ASSERT_TRUE(waitFor([&] { return mpvVolume(*later) == 40; })) << "a new player starts at the shared level";

  struct Case { double set, want; };
  for (const Case c : {Case{-0.5, 0.0}, Case{1.7, 1.0}, Case{0.25, 0.25}}) {
    heard.clear();
    SystemVolume::shared().setVolume(c.set);
    ASSERT_TRUE(waitFor([&] { return !heard.empty(); })) << c.set;
    EXPECT_DOUBLE_EQ(heard.back(), c.want) << c.set;
    EXPECT_DOUBLE_EQ(SystemVolume::shared().volume(), c.want) << c.set;
  }
}

TEST_F(SystemVolumeTest, APlayersOwnVolumeChangedOutsideBecomesTheLevel) {
  auto first = MoviePlayerController::create();
  auto second = MoviePlayerController::create();
  ASSERT_TRUE(first && second);
  // The players' echo of the starting level is not an outside change.
  ASSERT_TRUE(waitFor([&] { return mpvVolume(*first) == 100 && mpvVolume(*second) == 100; }));
  RunLoop::main().runFor(0.2);
  EXPECT_TRUE(heard.empty());

  double percent = 30;
  ASSERT_GE(mpv_set_property(first->handle(), "volume", MPV_FORMAT_DOUBLE, &percent), 0);
  ASSERT_TRUE(waitFor([&] { return !heard.empty() && mpvVolume(*second) == 30; }));
  EXPECT_EQ(heard, std::vector<double>{0.3});
  EXPECT_DOUBLE_EQ(SystemVolume::shared().volume(), 0.3);
}

}  // namespace
}  // namespace kes::testing
