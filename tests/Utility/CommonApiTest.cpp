/*
 * Checks the client's helper functions, largely with tables of inputs and wanted results: text
 * splitting, episode numbers, page fields of addresses, image crops, duration texts and small
 * ready-made views. Many text cases mix in Chinese characters, because counts and cuts must follow
 * characters and not UTF-8 bytes, and they tell an empty string apart from no value. The tests of
 * ready-made views share a fixture that binds the main loop to the test's thread and puts it on a
 * virtual clock.
 */
#include "Classes/Utility/CommonApi.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/Utility/KesServerSettings.h"
#include "Classes/Utility/ImageUtility.h"
#include "Classes/Utility/Utility_Time.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/TemporaryHome.h"

using kes::Color;
using kes::Image;
using kes::Rect;

TEST(CommonApi, ScoreOrSetSplitsAtTheFirstBar) {
  // Part 0 is the text before the first bar and part 1 everything after it, further bars included.
  // Both are trimmed, also of the ideographic space U+3000. Without a bar, part 0 is empty and
  // part 1 is the whole text with its spaces. Parts 2 and -1 give no value.
  struct Case { const char* text; int part; std::optional<std::string> want; };
  const Case cases[] = {
      {" 8.5 | 更新至12集 \n", 0, "8.5"}, {" 8.5 | 更新至12集 \n", 1, "更新至12集"},
      {"8.5|a|b", 1, "a|b"},             {"\u30008.5\u3000|x", 0, "8.5"},
      {" 8.5 ", 0, ""},                   {" 8.5 ", 1, " 8.5 "},
      {"8.5|2010", 2, std::nullopt},      {"8.5|2010", -1, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommonApi::getScoreOrSet(c.text, c.part), c.want) << c.text << " part " << c.part;
  }
}

TEST(CommonApi, StringRevertFromExchangesTheSidesOfTheFirstSeparator) {
  // The sides are joined by a plain bar with two spaces around it, even if the separator was the
  // full-width one. An empty side stays empty, but a text without the separator gives no value.
  struct Case { const char* text; const char* separator; std::optional<std::string> want; };
  const Case cases[] = {
      {"综艺|娱乐", "|", "娱乐  |  综艺"},
      {"a|b|c", "|", "b|c  |  a"},
      {"上集｜下集", "｜", "下集  |  上集"},   // a separator of three UTF-8 bytes is one character
      {"|tail", "|", "tail  |  "},
      {"no bar", "|", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CommonApi::String(c.text, c.separator), c.want) << c.text;
  // This variant puts single spaces around the bar and hands the text back unchanged when the
  // letter is missing, where String gives no value.
  EXPECT_EQ(CommonApi::SwapContentByLetter("a|b", "|"), "b | a");
  EXPECT_EQ(CommonApi::SwapContentByLetter("ab", "|"), "ab");
}

TEST(CommonApi, EpisodeNumbers) {
  // The number stands between 第 and 集 and may be a range with - or ~; text before 第 is dropped. If
  // the closing 集, the digits or the end of the range is missing, the whole text comes back.
  struct Case { const char* text; const char* want; };
  const Case cases[] = {
      {"第123集", "123"}, {"第1-3集", "1-3"}, {"第4~6集", "4~6"}, {"更新至第8集", "8"},
      {"第12", "第12"},   {"第1-集", "第1-集"}, {"预告片", "预告片"}, {"第集", "第集"},
  };
  for (const auto& c : cases) EXPECT_EQ(CommonApi::getNum(c.text), c.want) << c.text;
  EXPECT_EQ(CommonApi::getUInfoNum("24集"), "24");
  // Without 集 after the digits there is no value, whereas getNum would return the text itself.
  EXPECT_EQ(CommonApi::getUInfoNum("24"), std::nullopt);
  EXPECT_TRUE(CommonApi::isNum("0"));
  EXPECT_TRUE(CommonApi::isNum("7"));
  EXPECT_FALSE(CommonApi::isNum("a"));
}

TEST(CommonApi, ReplenishMovesCharactersNotBytes) {
  std::string a = "01234", b = "567八9";
  // The count is in characters: the four taken from the head of b are "567八", which are six bytes.
  CommonApi::strATailReplenishFromStrBHead(4, a, b);
  EXPECT_EQ(a, "01234567八");
  EXPECT_EQ(b, "9");
  // The last two characters of a, "7八", move in front of the 9. A count of two bytes would cut 八
  // apart.
  CommonApi::strATailReplenishToStrBHead(2, a, b);
  EXPECT_EQ(a, "0123456");
  EXPECT_EQ(b, "7八9");
  CommonApi::strATailReplenishToStrBHead(8, a, b);   // A is too short: nothing moves
  EXPECT_EQ(a, "0123456");
  EXPECT_EQ(b, "7八9");
}

TEST(CommonApi, DetailTexts) {
  EXPECT_EQ(CommonApi::SpellActor({"甲", "乙"}), "演员 : 甲/乙");
  // Empty input is handled differently by each helper: the director line keeps its label and says
  // 暂无, the other-name line is empty, and the release line drops its label.
  EXPECT_EQ(CommonApi::SpellDirector({}), "导演 : 暂无");
  EXPECT_EQ(CommonApi::SpellOtherName({}), "");
  EXPECT_EQ(CommonApi::SpellRelData(""), "暂无");
  EXPECT_EQ(CommonApi::SpellRelData("2012"), "上映 : 2012");
  kes::Json list = {"a", 5};
  EXPECT_EQ(CommonApi::NSStringArray(list, 0), "a");
  // The list has two entries, so index 2 is just past the end and gives an empty text, as does
  // index 0 of an empty array.
  EXPECT_EQ(CommonApi::NSStringArray(list, 2), "");
  EXPECT_EQ(CommonApi::NSStringArray(kes::Json::array(), 0), "");
  // Values of the wrong JSON type are absorbed: a number gives an empty string, an object in place
  // of an array no value.
  EXPECT_EQ(CommonApi::StringProtect(5), "");
  EXPECT_EQ(CommonApi::ArrayProtect(kes::Json::object()), std::nullopt);
}

TEST(CommonApi, UrlPageFields) {
  // The address has both page= and pagesize=, so a page function that mixed them up would be
  // noticed: changing page 3 to 12 must leave pagesize=15 as it is.
  const std::string url = "http://h/list/?type=tv&page=3&pagesize=15";
  EXPECT_EQ(CommonApi::getUrlPageNumString(url), "3");
  EXPECT_EQ(CommonApi::getUrlPageNum(url), 3);
  EXPECT_EQ(CommonApi::getUrlPageX(url, 12), "http://h/list/?type=tv&page=12&pagesize=15");
  EXPECT_EQ(CommonApi::getUrl(url, 4, 30, false), "http://h/list/?type=tv&page=4&pagesize=30");
  EXPECT_EQ(CommonApi::getUrl("http://h/?a=1&page=9", "page=", 2), "http://h/?a=1&page=2");
  // With no page field to replace there is no value; the address is not returned unchanged.
  EXPECT_EQ(CommonApi::getUrlPageX("http://h/?a=1", 2), std::nullopt);
  // Both ends of the range count, so 2 to 3 gives two addresses, while a start behind the end
  // gives none.
  EXPECT_EQ(CommonApi::getUrlPageXToY(url, 2, 3, false).size(), 2u);
  EXPECT_TRUE(CommonApi::getUrlPageXToY(url, 3, 2, false).empty());
  // With true as the last argument, each byte of the Chinese text is percent-encoded, three per
  // character, while the separators of the address stay as they are.
  EXPECT_EQ(CommonApi::getUrlPageX("http://h/?k=电影&page=1", 2, true), "http://h/?k=%E7%94%B5%E5%BD%B1&page=2");
}

TEST(CommonApi, UrlBuildersEscapeEachValue) {
  // The builders put this base in front of each address, so it must be set before they are called.
  KesServerSettings::shared().setBaseAddress(KesServerSettings::Role::JsonFrontEnd, "http://front.test");
  // The & and = inside the value have to become %26 and %3D; unescaped, they would add a second jk
  // parameter to the address.
  EXPECT_EQ(CommonApi::getMediaInfo("12&jk=1"), "http://front.test/media/?cli=ipad&ver=1.2.2.2&mid=12%26jk%3D1&jk=0573");
  EXPECT_EQ(CommonApi::getUrlByChannel("tv", 2),
            "http://front.test/list/?cli=ipad&ver=1.2.2.2&type=tv&order=pl&page=2&pagesize=15&region=all&jk=0573");
  // A channel name the builder does not know gives no value instead of an address with a wrong
  // type.
  EXPECT_EQ(CommonApi::getUrlByChannel("music", 1), std::nullopt);
}

TEST(CommonApi, CentreCropOfExactSizeAndOfTheMiddle) {
  // The blue block of 2 by 2 at (2, 1) is the exact middle of the 6 by 4 picture: (6 - 2) / 2 = 2
  // and (4 - 2) / 2 = 1. A crop shifted by a single pixel would bring in red.
  Image picture = Image::blank(6, 4, Color::redColor());
  {
    kes::Canvas canvas(picture);
    canvas.fillRect({2, 1, 2, 2}, Color::blueColor());
  }
  Image same = CommonApi::GetImageCenterPart(picture, 6, 4);
  ASSERT_FALSE(same.isNull());
  ASSERT_EQ(same.size(), kes::Size(6, 4));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(same.pixelAt(x, y), picture.pixelAt(x, y)) << x << "," << y;
  }
  Image middle = CommonApi::GetImageCenterPart(picture, 2, 2);
  ASSERT_EQ(middle.size(), kes::Size(2, 2));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) EXPECT_EQ(middle.pixelAt(x, y), Color::blueColor()) << x << "," << y;
  }
  EXPECT_TRUE(CommonApi::GetImageCenterPart(picture, 7, 4).isNull());   // never enlarged
  // One side that is too large is enough for a null image, here the height.
  EXPECT_TRUE(CommonApi::GetImageCenterPart(picture, 6, 5).isNull());
}

TEST(CommonApi, SnapshotWithoutOffsetsIsTheWholeView) {
  kes::RunLoop::main().bindToCurrentThread();
  // The view does not sit at the origin, yet the snapshot starts at its own corner: pixel (29, 19)
  // is the last one of a 30 by 20 picture.
  kes::View view(kes::Rect(10, 10, 30, 20));
  view.setBackgroundColor(Color::greenColor());
  Image whole = CommonApi::imageWithView(view, 0, 0, 0, 0);
  EXPECT_EQ(whole.size(), kes::Size(30, 20));
  EXPECT_EQ(whole.pixelAt(29, 19), Color::greenColor());
  // The offsets are taken off the edges: 30 - 5 - 10 = 15 wide and 20 - 2 - 3 = 15 high.
  EXPECT_EQ(CommonApi::imageWithView(view, 5, 2, 10, 3).size(), kes::Size(15, 15));
  EXPECT_EQ(ImageUtility::scaleImage(whole, 0.5f).size(), kes::Size(15, 10));
}

TEST(Utility_Time, DurationTexts) {
  struct Case { double seconds; const char* want; };
  // Minutes are not carried into hours, so 3600 s read 60:00. Fractions are cut off, not rounded,
  // and a negative time shows as zero.
  const Case cases[] = {{65, "01:05"}, {3600, "60:00"}, {0, "00:00"}, {59.9, "00:59"}, {-3, "00:00"}};
  for (const auto& c : cases) EXPECT_EQ(Utility_Time::getTimeStr(c.seconds), c.want) << c.seconds;
  EXPECT_EQ(Utility_Time::getPlayTimeStr(65, 3600), "01:05/60:00");
}

namespace {
// The first direct subview of the kind, or null.
template <class T>
std::shared_ptr<T> subviewOfKind(const kes::View& view) {
  for (const auto& child : view.subviews()) {
    // The cast also accepts classes derived from T, so the order of the subviews decides which one
    // is returned.
    if (auto found = std::dynamic_pointer_cast<T>(child)) return found;
  }
  return nullptr;
}

// Whether the text at a byte offset starts a character (not inside a UTF-8 sequence).
bool startsACharacter(const std::string& text, size_t at) {
  // Continuation bytes of UTF-8 have 10 as their top bits, which the mask turns into 0x80. The end
  // of the text counts as a start, so a search that walks forward stops there.
  return at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

class CommonApiViews : public ::testing::Test {
 protected:
  void SetUp() override {
    kes::RunLoop::main().bindToCurrentThread();
    kes::RunLoop::main().reset();
    kes::RunLoop::main().useVirtualClock();
  }
  void TearDown() override { kes::RunLoop::main().reset(); }
};
}  // namespace

TEST_F(CommonApiViews, WaitViewsCentreASpinningGreySpinner) {
  struct Case {
    const char* name;
    std::shared_ptr<kes::View> view;
    Rect frame;
    Color background;
    Rect spinner;
  };
  // Spinner frames are in the view's own coordinates: 50 by 50 in the middle of 300 by 200 starts
  // at (125, 75), whatever the view's origin. On the whole screen the height is centred too, 384 -
  // 25 = 359, but the spinner stands 13 points left of the middle, with the text beside it.
  const Case cases[] = {
      {"whole screen", CommonApi::createWaitView(), {0, 0, 1024, 768}, Color(0.5, 0.5, 0.5, 0.4), {474, 359, 50, 50}},
      {"given frame and colour", CommonApi::createWaitView(Rect(100, 40, 300, 200), Color::blackColor()),
       {100, 40, 300, 200}, Color::blackColor(), {125, 75, 50, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.view);
    EXPECT_EQ(c.view->frame(), c.frame);
    EXPECT_EQ(c.view->backgroundColor(), c.background);
    auto spinner = subviewOfKind<kes::ActivityIndicatorView>(*c.view);
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->frame(), c.spinner);
    EXPECT_EQ(spinner->activityIndicatorViewStyle(), kes::ActivityIndicatorViewStyle::Gray);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden());
  }
  auto label = subviewOfKind<kes::Label>(*cases[0].view);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "加载中..");
  EXPECT_EQ(label->frame(), Rect(524, 375, 100, 20));   // just right of the spinner
  EXPECT_FALSE(subviewOfKind<kes::Label>(*cases[1].view));
}

TEST_F(CommonApiViews, NoResultViewCentresItsPictureInThePageArea) {
  kes::test::TemporaryHome home;
  const std::string resources = home.dir() + "/Resources";
  std::filesystem::create_directories(resources);
  ASSERT_TRUE(Image::blank(100, 60, Color::redColor()).writePng(resources + "/noresult.png"));
  // The resource folder is a process-wide setting. It is put back as soon as the view is made,
  // before a failing assertion could leave the test early.
  const std::string previous = kes::AppFolders::resources();
  kes::AppFolders::setResources(resources);
  auto view = CommonApi::createNoResultView();
  kes::AppFolders::setResources(previous);

  EXPECT_EQ(view->frame(), CommonApi::getScrollViewRect());
  auto picture = subviewOfKind<kes::ImageView>(*view);
  ASSERT_TRUE(picture);
  EXPECT_FALSE(picture->image().isNull());
  // The picture keeps its own size, so x is (1024 - 100) / 2 = 462.
  EXPECT_EQ(picture->frame(), Rect(462, 307.5, 100, 60));
}

TEST_F(CommonApiViews, NetFailedAlertHasNoTitleAndOneButton) {
  // The alert call takes no window, so the test first makes one key and visible.
  auto window = std::make_shared<kes::Window>(kes::Screen::mainScreen().bounds());
  window->setRootViewController(std::make_shared<kes::ViewController>());
  window->makeKeyAndVisible();
  auto alert = CommonApi::showNetFailedAlert();
  ASSERT_TRUE(alert);
  EXPECT_TRUE(alert->isVisible());
  EXPECT_EQ(alert->title(), std::nullopt);
  EXPECT_EQ(alert->message(), "网络连接超时，请稍后再试！");
  ASSERT_EQ(alert->numberOfButtons(), 1);
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
  // Closes the alert while the window still exists.
  alert->dismissWithClickedButtonIndex(0, false);
}

TEST_F(CommonApiViews, SplitIntoTwoLabelsKeepsTheLongestStartThatFitsWholeLines) {
  const kes::Font font = kes::Font::systemFontOfSize(15);
  // One measured line is the unit for the heights of the cases and for the rounding to whole lines
  // below.
  const double line = font.sizeWithText("测", kes::Size(300, 100), kes::LineBreakMode::WordWrap).height;
  std::string chinese, latin;
  for (int i = 0; i < 20; ++i) chinese += "小镇的邮差每天清晨穿过山谷，把信送到每一户人家。";
  for (int i = 0; i < 60; ++i) latin += "letter" + std::to_string(i) + " ";
  struct Case {
    const char* name;
    std::string text;
    double height;
    bool split;
  };
  const Case cases[] = {
      {"fits", "一段很短的剧情。", 100, false},
      {"chinese over a height of 3.5 lines", chinese, line * 3.5, true},
      {"words over a height of 2 lines", latin, line * 2, true},
      {"a height below one line", chinese, line / 2, true},
  };
  // Measures at the labels' width of 456. The height of 0 must set no limit, or the last check
  // could not find a text taller than the label.
  const auto heightAt456 = [&](const std::string& text) {
    return font.sizeWithText(text, kes::Size(456, 0), kes::LineBreakMode::WordWrap).height;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both labels are handed back through these pointers; the second stays null when the text fits
    // into one.
    std::shared_ptr<kes::Label> first, second;
    CommonApi::splitStringToTwoLabel(c.text, Rect(10, 20, 456, c.height), first, second, font);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->frame().origin, kes::Point(10, 20));
    EXPECT_EQ(first->frame().width(), 456);
    EXPECT_EQ(first->font(), font);
    EXPECT_EQ(first->numberOfLines(), 0);
    if (!c.split) {
      EXPECT_FALSE(second);
      EXPECT_EQ(first->text(), c.text);
      continue;
    }
    ASSERT_TRUE(second);
    const std::string& head = first->text();
    // Nothing may be lost, repeated or trimmed at the cut, not even a space between words.
    EXPECT_EQ(head + second->text(), c.text);
    EXPECT_TRUE(startsACharacter(c.text, head.size())) << "cut inside a character";
    // The label's height is rounded down to whole lines: 3.5 lines give 3, and half a line gives
    // 0.
    const double wholeLines = std::floor(c.height / line) * line;
    EXPECT_EQ(first->frame().height(), wholeLines);
    EXPECT_LE(heightAt456(head), wholeLines);
    // Walks from the byte after the cut to the end of the next character, so a three-byte
    // character puts next at head.size() + 3. That one character must already need another line,
    // which proves that head is the longest start that fits.
    size_t next = head.size() + 1;
    while (!startsACharacter(c.text, next)) ++next;
    EXPECT_GT(heightAt456(c.text.substr(0, next)), wholeLines) << "one more character would still fit";
  }
}

TEST_F(CommonApiViews, SplitSampleShowsTwoLabelsSideBySide) {
  kes::View page(Rect(0, 0, 1024, 768));
  CommonApi::testSplitStringToTwoLabel(page);
  ASSERT_EQ(page.subviews().size(), 2u);
  // The sample adds the labels to the page in reading order, so the first subview is the left one
  // and must end before the second begins.
  EXPECT_LT(page.subviews()[0]->frame().maxX(), page.subviews()[1]->frame().x());
}
