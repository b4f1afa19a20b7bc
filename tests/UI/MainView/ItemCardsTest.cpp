// The item cards: the small card's extra line by channel (dates in UTC
// around midnight), its separator and info height, the entertainment card's
// swapped line and title placement, the centre crop, and the picture load
// cancelled when a card is filled again.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/UI/MainView/Cards/BigItemView.h"
#include "Classes/UI/MainView/Cards/EntertainmentTypeView.h"
#include "Classes/UI/MainView/Cards/SmallItemView.h"
#include "Classes/UI/MainView/Cards/TimeUtity.h"
#include "tests/support/WindowTest.h"

namespace {

using kes::Json;

// This is 14610 whole days of 86400 seconds, so one second less falls on the previous UTC day.
// Near this value 32-bit floats lie 128 apart and midnight itself is one of them, which is why
// only the case one second earlier exposes a loss of precision.
constexpr double kMidnight2010 = 1262304000;   // 2010-01-01 00:00:00 UTC

class ItemCards : public kes::testing::WindowTest {};

std::shared_ptr<SmallItemView> smallCard(const std::string& mtype, double time, const Json& country, const Json& cate,
                                         const std::string& uinfo, const std::string& vinf = "主演：某人") {
  auto card = std::make_shared<SmallItemView>();
  card->createByMid("1", "SmallItemView", mtype, "", "片名", "", vinf, "8.5", time, country, cate, uinfo);
  return card;
}

TEST_F(ItemCards, SmallCardExtraLineFollowsTheChannel) {
  // The local zone must not leak into card dates.
  setenv("TZ", "Asia/Shanghai", 1);
  // The C library keeps the zone it last read, so the new TZ takes hold here. Shanghai is eight
  // hours ahead of UTC: one second before midnight would read there as 07:59:59 on 2010-01-01, and
  // the second case would fail if local time were used.
  tzset();
  struct Case {
    const char* mtype;
    double time;
    Json country, cate;
    const char* uinfo;
    const char* want;   // nullptr: no extra line
  };
  // A movie's line is the date, two spaces, the first country, " | " and the first category; null
  // lists leave the gaps standing, hence three spaces before the bar. The other channels with a
  // line show country and uinfo without a date, and of several countries only the first: "日本",
  // "美国" gives "日本".
  const Case cases[] = {
      {"movie", kMidnight2010, Json::array({"A"}), Json::array({"B"}), "", "2010-01-01  A | B"},
      // A 32-bit float would round this up to midnight and show 2010-01-01.
      {"movie", kMidnight2010 - 1, Json::array({"A"}), Json::array({"B"}), "", "2009-12-31  A | B"},
      {"movie", kMidnight2010, nullptr, nullptr, "", "2010-01-01   | "},
      {"tv", 0, Json::array(), nullptr, "U", " | U"},
      {"cartoon", 0, Json::array({"日本", "美国"}), nullptr, "更新至12集", "日本 | 更新至12集"},
      {"variety", 0, Json::array({"内地"}), nullptr, "2012-05-23期", "内地 | 2012-05-23期"},
      {"sport", 0, Json::array({"A"}), nullptr, "U", nullptr},
  };
  for (const auto& c : cases) {
    auto card = smallCard(c.mtype, c.time, c.country, c.cate, c.uinfo);
    if (!c.want) {
      EXPECT_FALSE(card->vinfX) << c.mtype;
      continue;
    }
    ASSERT_TRUE(card->vinfX) << c.mtype;
    EXPECT_EQ(card->vinfX->text(), c.want) << c.mtype << " " << c.time;
    EXPECT_EQ(card->vinfX->frame(), kes::Rect(14, 184, 155, 18)) << c.mtype;
    // A label can hold the right text and frame without being in the card, so its parent is
    // checked as well.
    EXPECT_EQ(card->vinfX->superview(), card.get());
  }
  // TZ belongs to the whole process, so it is removed and read again before other tests run.
  unsetenv("TZ");
  tzset();
}

TEST_F(ItemCards, SmallCardLayoutBlankCardAndLongInfo) {
  auto blank = std::make_shared<SmallItemView>();
  blank->createBlankView();
  EXPECT_FALSE(blank->vinfX);
  // The separator label exists even on a blank card and may be dereferenced; it is just not added
  // to the view. The extra line differs: its pointer stays null.
  EXPECT_EQ(blank->lineLabel->superview(), nullptr) << "a blank card has no separator";
  EXPECT_EQ(blank->bounds(), kes::Rect(0, 0, 190, 214));
  EXPECT_EQ(blank->layoutType, "SmallItemView");

  auto shortInfo = smallCard("tv", 0, nullptr, nullptr, "", "短");
  EXPECT_EQ(shortInfo->vinf->frame(), kes::Rect(14, 148, 166, 18));
  EXPECT_EQ(shortInfo->lineLabel->frame(), kes::Rect(14, 144, 162, 1));
  auto longInfo = smallCard("tv", 0, nullptr, nullptr, "", "主演：一个很长很长的名字 另一个很长很长的名字");
  // Two lines of 18 points make 36, and 148 + 36 = 184 is exactly where the extra line begins. A
  // third line of info would run into it.
  EXPECT_EQ(longInfo->vinf->frame(), kes::Rect(14, 148, 166, 36));
  EXPECT_EQ(longInfo->vinfX->frame().y(), 184) << "the extra line stays put";
}

TEST_F(ItemCards, EntertainmentCardSwapsItsInfoAndPlacesItsTitle) {
  struct Case {
    const char* layout;
    const char* vinf;
    const char* name;
    const char* wantLine;   // the one info line shown
    double wantNameY;
  };
  // The two parts around the bar change places, and text without a bar leaves an empty label, not
  // a missing one. In the big layout a short title sits at 344 and one too long for a single line
  // at 354.
  const Case cases[] = {
      {"EntertainmentSelectiveChannelSmall", "A|B", "短", "B  |  A", 125},
      {"EntertainmentSelectiveChannelSmall", "no bar", "短", "", 125},
      {"EntertainmentSelectiveChannelBig", "A|B", "短标题", "B  |  A", 344},
      {"EntertainmentSelectiveChannelBig", "A|B", "一个非常非常长的标题，长到一行放不下三百点的宽度才对", "B  |  A", 354},
      {"EntertainmentSelectiveChannelMiddle", "A|B", "短标题", "B  |  A", 120},
  };
  for (const auto& c : cases) {
    auto card = std::make_shared<EntertainmentTypeView>();
    card->createByMid("9", c.layout, "", "", c.name, "T", c.vinf, "http://m/list", "http://m/live.m3u8");
    const bool small = std::string(c.layout) == "EntertainmentSelectiveChannelSmall";
    // The small layout puts the swapped text in vinf, the other two in tinf. The pointer not used
    // must stay null, so code reading these labels has to check first.
    const auto& shown = small ? card->vinf : card->tinf;
    ASSERT_TRUE(shown) << c.layout;
    EXPECT_EQ(shown->text(), c.wantLine) << c.layout << " " << c.vinf;
    EXPECT_FALSE(small ? card->tinf : card->vinf) << c.layout << ": the other line is not shown";
    EXPECT_EQ(card->name->frame().y(), c.wantNameY) << c.layout << " " << c.name;
    EXPECT_EQ(card->mpurl, "http://m/list");
    EXPECT_EQ(card->purl, "http://m/live.m3u8");
  }
}

TEST_F(ItemCards, SmallCardCropsTheShownPictureToItsCentre) {
  auto card = smallCard("movie", 0, nullptr, nullptr, "");
  struct Case {
    kes::Size shown, want;
  };
  // The crop takes 10 points off each dimension, so 512x256 becomes 502x246. A picture 10 wide
  // would be left with no width and one of 8x8 with a negative size, so both keep their full size.
  const Case cases[] = {{{512, 256}, {502, 246}}, {{182, 113}, {172, 103}}, {{10, 40}, {10, 40}}, {{8, 8}, {8, 8}}};
  for (const auto& c : cases) {
    // The callback receives just the image view and crops the picture it finds there, so the
    // picture has to be set before the call.
    card->pic->setImage(kes::Image::blank(int(c.shown.width), int(c.shown.height), kes::Color::redColor()));
    card->imageViewLoadedImage(*card->pic);
    EXPECT_EQ(card->pic->image().size(), c.want) << c.shown.width << "x" << c.shown.height;
  }
}

// Loads stay in flight towards a closed port long enough to look at them.
TEST_F(ItemCards, RefillingACardCancelsItsPictureAndOnlyWebAddressesLoad) {
  auto card = std::make_shared<BigItemView>();
  card->createByMid("1", "BigItemView", "", "http://127.0.0.1:9/a.jpg", "A", "", "");
  // This second owner keeps the first picture view alive through the refill, so its loading state
  // can still be asked even if the card lets go of it.
  auto first = card->pic;
  EXPECT_TRUE(first->isLoading());
  card->createByMid("2", "BigItemView", "", "file:///etc/hostname", "B", "", "");
  EXPECT_FALSE(first->isLoading()) << "the old picture's load is cancelled";
  EXPECT_FALSE(card->pic->isLoading()) << "a file address is not loaded";
  EXPECT_EQ(card->layoutType, "BigItemView");
}

TEST_F(ItemCards, APictureNeverTakesTheCardsTap) {
  auto card = std::make_shared<BigItemView>();
  card->createBlankView();
  card->setFrame({20, 62, 320, 434});
  int taps = 0;
  card->addTarget(kes::ControlEventTouchUpInside, [&](kes::Control&) { ++taps; });
  screen().addSubview(card);
  // The point is (80, 88) inside the card, whose origin is (20, 62). The picture lies on top
  // there, so the count reaches 1 only if the touch gets through to the card.
  tap({100, 150});   // on the picture
  EXPECT_EQ(taps, 1);
}

}  // namespace
