// The unread check of the highlights channel against the fixture service:
// the count of held items the fresh page no longer shows, and the cases that
// must not touch the badge.
#include <gtest/gtest.h>

#include "Classes/UI/MainView/Model/SelectiveChannelUnReadNotifyController.h"
#include "Classes/UI/MainView/Model/SelectivePageEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageUnReadDistribute.h"
#include "tests/support/ChannelTestSupport.h"

namespace {

using kes::Json;

// A held highlights page whose one section carries these mids.
std::shared_ptr<SelectivePageEntity> heldPage(const std::vector<std::string>& mids) {
  Json items = Json::array();
  for (const auto& mid : mids) items.push_back({{"mid", mid}});
  auto record = std::make_shared<SelectivePageEntity>();
  record->setDataLists(Json::array({{{"type_title", "index"}, {"media_list", {{"media_list", items}}}}}));
  return record;
}

// Stands in for the application object: holds the check, takes the count,
// releases the check from inside its callback.
struct Owner {
  std::shared_ptr<SelectivePageUnReadDistribute> check;
  std::vector<int> counts;

  void start(std::shared_ptr<SelectivePageEntity> held, const std::shared_ptr<void>& self, bool needUpdate = true) {
    check = std::make_shared<SelectivePageUnReadDistribute>();
    check->setIsNeedUpdateUnRead(needUpdate);
    check->checkSelectivePageUnRead(std::move(held), self, [this](int count) {
      counts.push_back(count);
      check.reset();
      SelectiveChannelUnReadNotifyController::sharedInstance().setUnReadNum(count);
    });
  }
};

class SelectivePageUnReadTest : public channeltest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    SelectiveChannelUnReadNotifyController::sharedInstance().setUnReadNum(7);
  }
  // Waits until the check's request has ended, whatever its outcome.
  void waitForTheReply() {
    ASSERT_TRUE(waitFor([&] { return !owner->check || owner->check->requestIDDir.empty(); }));
    kes::RunLoop::main().runFor(0.05);
  }
  std::shared_ptr<Owner> owner = std::make_shared<Owner>();
};

TEST_F(SelectivePageUnReadTest, CountsHeldItemsTheFreshPageNoLongerShows) {
  // 10028 and 60028 are on the fixture's highlights page (a mixed and a
  // sport-type section), the other two are not.
  owner->start(heldPage({"10028", "60028", "gone-1", "gone-2"}), owner);
  waitForTheReply();
  ASSERT_EQ(owner->counts, std::vector<int>{2});
  EXPECT_FALSE(owner->check) << "the callback released the check";
  EXPECT_EQ(SelectiveChannelUnReadNotifyController::sharedInstance().unReadNum(), 2);

  auto sent = channeltest::requestsTo("/");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(channeltest::queryValue(sent[0], "src"), "wonder");
}

TEST_F(SelectivePageUnReadTest, WithoutHeldDataTheCountIsZero) {
  owner->start(nullptr, owner);
  waitForTheReply();
  EXPECT_EQ(owner->counts, std::vector<int>{0});
}

TEST_F(SelectivePageUnReadTest, AFailedCheckLeavesTheBadgeAsItWas) {
  channeltest::fixture().fault("/", "status500");
  owner->start(heldPage({"gone-1"}), owner);
  waitForTheReply();
  EXPECT_TRUE(owner->counts.empty());
  EXPECT_TRUE(owner->check) << "no callback, so the check is still held";
  EXPECT_EQ(SelectiveChannelUnReadNotifyController::sharedInstance().unReadNum(), 7);
}

TEST_F(SelectivePageUnReadTest, NoCallbackWhenNotAskedToUpdateOrWhenTheTargetIsGone) {
  owner->start(heldPage({"gone-1"}), owner, /*needUpdate=*/false);
  waitForTheReply();
  EXPECT_TRUE(owner->counts.empty());
  EXPECT_FALSE(owner->check->oldData) << "the held data is dropped";

  auto target = std::make_shared<int>(0);
  owner->start(heldPage({"gone-1"}), target);
  target.reset();
  waitForTheReply();
  EXPECT_TRUE(owner->counts.empty());
  EXPECT_EQ(SelectiveChannelUnReadNotifyController::sharedInstance().unReadNum(), 7);
}

}  // namespace
