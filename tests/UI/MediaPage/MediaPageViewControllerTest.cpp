// The detail page against the fixture service: what it asks for when it
// comes on screen, its top bar, and the back button that only tells the opener.
#include "tests/support/MediaPageTestSupport.h"

#include <cmath>

#include "Classes/Common/NavigationView.h"
#include "Classes/UI/MediaPage/MediaBaseInfoView.h"
#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "tests/support/ChannelTestSupport.h"

namespace {

using namespace mediapagetest;
using channeltest::queryValue;
using channeltest::requestsTo;

class MediaPageViewControllerTest : public PageTest {};

TEST_F(MediaPageViewControllerTest, AppearingAsksForTheDetailAndShowsItsName) {
  auto page = open("10001", "赤焰");
  EXPECT_EQ(page->navigationView->labelTitle->text(), "赤焰") << "the opener's name until the record comes";
  ASSERT_TRUE(waitFor([&] { return page->mediaEntity != nullptr; }));
  const auto asked = requestsTo("/media/");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(queryValue(asked[0], "mid"), "10001");
  EXPECT_EQ(page->mediaName, "赤焰行动");
  EXPECT_EQ(page->navigationView->labelTitle->text(), "赤焰行动");
  ASSERT_TRUE(page->baseInfoView);
  EXPECT_EQ(page->baseInfoView->frame(), MediaBaseInfoView::viewFrame());
}

TEST_F(MediaPageViewControllerTest, TheCommentCountIsClampedToTheIntRange) {
  struct Case {
    double votes;
    const char* shown;
  };
  // Converting a double outside the int range is undefined in C++, so the count is clamped first:
  // 1e300 shows the largest int, NaN shows 0, and 42.7 is cut to 42.
  for (const Case c : {Case{1e300, "2147483647"}, Case{-1e300, "-2147483648"}, Case{std::nan(""), "0"}, Case{42.7, "42"}}) {
    auto media = std::make_shared<MediaPageEntity>();
    media->votenum = c.votes;
    MediaBaseInfoView view;
    view.initWithMediaPageEntity(media);
    ASSERT_TRUE(view.commentCntLabel);
    EXPECT_EQ(view.commentCntLabel->text(), c.shown) << c.votes;
  }
}

TEST_F(MediaPageViewControllerTest, BackOnlyTellsTheOpener) {
  auto page = open("10001");
  settle();
  tap({40, 23});
  EXPECT_EQ(opener->backs, 1);
  // The page never pops itself; it leaves the stack because the opener reacts to the call.
  EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the opener popped it";
}

TEST_F(MediaPageViewControllerTest, NoIdAsksForNothing) {
  auto page = open("");
  settle();
  EXPECT_TRUE(requestsTo("/media/").empty());
  EXPECT_EQ(page->navigationView->labelTitle->text(), "");
}

TEST_F(MediaPageViewControllerTest, AReplyAfterThePageWentReachesNothing) {
  // The reply is held for half a second, so it is still pending when the page is popped after 0.1.
  fixture().fault("/media/", "delay", 0.5);
  std::weak_ptr<MediaPageViewController> gone;
  {
    auto page = open("10001");
    gone = page;
    settle(0.1);
    navigation->popViewControllerAnimated(false);
  }
  EXPECT_TRUE(gone.expired()) << "nothing keeps a closed page alive";
  // Runs past the delayed reply, so that its arrival would hit the destroyed page here if anything
  // still pointed to it.
  settle(1.0);
}

}  // namespace
