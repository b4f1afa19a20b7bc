// The saved filter combinations of a channel: the line format and the
// MenuManager operations over Documents/<channel>"CommonSearchItem".
#include <gtest/gtest.h>

#include "Classes/UI/MainView/Filter/CommonFileManager.h"
#include "Classes/UI/MainView/Filter/CommonSearchItemFormat.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/UI/MainView/FilterMenuTestSupport.h"

namespace {

using filtertest::MenuManagerTest;
using kes::Json;
using Lines = std::vector<std::string>;

// Each item reads type:type title;key:key title, items are joined by commas, and one line is one
// combination. These constants are compared with the file text, so their titles must match the
// fixture's movie menu exactly.
const char* const kCnAction = "region:地区;cn:内地,cate:类型;action:动作";
const char* const kHk = "region:地区;hk:港台";
const char* const kKarma9 = "karma:评分;9:9分以上";

TEST(CommonSearchItemFormat, SeparatorsInKeysAndTitlesRoundTrip) {
  // The fields contain each character with a meaning in the format, plus the escape character
  // itself and both line-break characters.
  const KesFilterItemInfomation item("cate", "类,型", "a:b;c\\d", "动作, 冒险\n第二部\r:");
  std::string line = CommonSearchItemFormat::lineOfItems({item, {"region", "地区", "cn", "内地"}});
  // A raw line break would split one combination into two lines when the file is read back.
  EXPECT_EQ(line.find('\n'), std::string::npos);
  auto read = CommonSearchItemFormat::pasteFilterItemsArrray(line);
  // Two items means that the commas inside the titles did not count as item separators.
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0], item);
  EXPECT_EQ(read[1].title, "内地");
}

// Lines written before escaping existed read as they always did.
TEST(CommonSearchItemFormat, UnescapedLinesReadAsBefore) {
  struct Case { const char* part; KesFilterItemInfomation want; };
  // A backslash that escapes nothing stays as it is, so "2000\2009" keeps it. Missing pieces
  // become empty strings: a key without a title keeps the key, and a part without a semicolon has
  // neither key nor key title.
  const Case cases[] = {
      {"region:地区;cn:内地", {"region", "地区", "cn", "内地"}},
      {"rdate:年代;2000s:2000\\2009", {"rdate", "年代", "2000s", "2000\\2009"}},
      {"cate:类型;action", {"cate", "类型", "action", ""}},
      {"cate:类型", {"cate", "类型", "", ""}},
      {"cate;action:动作", {"cate", "", "action", "动作"}},
  };
  for (const auto& c : cases) EXPECT_EQ(CommonSearchItemFormat::pasteKesFilterItemInfomation(c.part), c.want) << c.part;
  // Empty lines are dropped, so neither a doubled nor a trailing line break produces an empty
  // combination.
  EXPECT_EQ(CommonSearchItemFormat::spiltReadStreamToLineArray("a\n\nb\n"), (Lines{"a", "b"}));
}

class SavedCombinationsTest : public MenuManagerTest {
 protected:
  void SetUp() override {
    MenuManagerTest::SetUp();
    switchTo("movie");
  }
  std::string filePath() const { return home.documents() + "/movieCommonSearchItem"; }
  // This goes around the manager, so tests can set up lines that it would not write itself, such
  // as ones with unknown keys.
  void writeSaved(const Lines& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    ASSERT_TRUE(kes::FileManager::writeFileAtomically(filePath(), text));
  }
  // A missing file reads as no lines, so a comparison with an expected list fails cleanly instead
  // of stopping on an empty optional.
  Lines readSaved() const {
    return CommonSearchItemFormat::spiltReadStreamToLineArray(kes::FileManager::readFile(filePath()).value_or(""));
  }
  // Switching to the channel first clears the earlier choices, so each save contains exactly the
  // choices passed in.
  void saveChoices(const std::vector<std::pair<std::string, std::string>>& choices) {
    switchTo("movie");
    for (const auto& [typeKey, key] : choices) choose(typeKey, key);
    manager->writeFilterItemsToCommonFile();
  }
};

TEST_F(SavedCombinationsTest, SavingAnEqualCombinationMovesItToTheTop) {
  saveChoices({{"region", "cn"}, {"cate", "action"}});
  saveChoices({{"region", "hk"}});
  // The file goes from [cn/action] to [hk, cn/action] and back to [cn/action, hk]. The choices are
  // made in the opposite order this time, yet the line is the same, so the order of choosing does
  // not make a combination different.
  saveChoices({{"cate", "action"}, {"region", "cn"}});

  EXPECT_EQ(readSaved(), (Lines{kCnAction, kHk}));
  EXPECT_EQ(manager->getCommonButtonShowArray(), (Lines{"内地/动作", "港台"}));
}

TEST_F(SavedCombinationsTest, SavingIntoAFullFileKeepsFifteenLines) {
  Lines full;
  // Five regions times three ratings give fifteen distinct lines, which is a full file.
  for (const char* region : {"cn", "hk", "us", "kr", "jp"}) {
    for (const char* karma : {"9", "8", "7"}) {
      full.push_back(std::string("region:地区;") + region + ":x,karma:评分;" + karma + ":y");
    }
  }
  writeSaved(full);
  saveChoices({{"cate", "war"}});

  // The new line goes on top and the first fourteen old ones follow, so the last, "jp" with "7",
  // falls out. The old lines also keep their placeholder titles "x" and "y".
  Lines want{"cate:类型;war:战争"};
  want.insert(want.end(), full.begin(), full.begin() + 14);
  EXPECT_EQ(readSaved(), want);
}

TEST_F(SavedCombinationsTest, ATitleWithSeparatorsSurvivesSaveShowAndApply) {
  // Inside the raw string \n is still two characters; the JSON parser turns it into a real line
  // break in the title.
  filtertest::deliverMenu(*manager, "movie", Json::parse(R"({
    "content": {"cate": {"type_title": "类,型",
                         "list": [{"key": "all", "title": "全部"}, {"key": "a:b", "title": "动作, 冒险;\n续:集"}]}},
    "sort": ["cate"]})"));
  saveChoices({{"cate", "a:b"}});
  ASSERT_EQ(readSaved().size(), 1u);
  EXPECT_EQ(manager->getCommonButtonShowArray(), (Lines{"动作, 冒险;\n续:集"}));

  // Switching clears the choice just saved, so the title found afterwards can only come from
  // applying the saved line.
  switchTo("movie");
  manager->readCommonFileDeleteIndexAt(0);
  EXPECT_EQ(manager->currentFilterMenuDictionary["cate"].title, "动作, 冒险;\n续:集");
  ASSERT_EQ(mainView->filterDics.size(), 1u);
  EXPECT_EQ(mainView->filterDics[0]["cate"], "a:b");
  // Applying moves the line to the top instead of adding a copy, so a single line stays single.
  EXPECT_EQ(readSaved().size(), 1u);
}

TEST_F(SavedCombinationsTest, AnItemNoLongerOfferedIsHiddenThenDroppedAtTheNextSave) {
  // Three ways for an item to be outdated: an unknown region next to a valid category, an unknown
  // year, and a type that movie's menu does not have.
  writeSaved({"region:地区;mars:火星,cate:类型;action:动作", "rdate:年代;1999:1999", "udate:更新;week:本周"});
  // Lines with nothing left to show still hold a place as empty strings, so a button's index
  // remains the line's index in the file.
  EXPECT_EQ(manager->getCommonButtonShowArray(), (Lines{"动作", "", ""}));

  saveChoices({{"karma", "9"}});
  // Saving rewrites the old lines as well: the first loses only its region, while the other two
  // have no items left and disappear.
  EXPECT_EQ(readSaved(), (Lines{kKarma9, "cate:类型;action:动作"}));
}

TEST_F(SavedCombinationsTest, ApplyingResetsRecordsReloadsAndMovesTheLineToTheTop) {
  writeSaved({kHk, "region:地区;all:全部", kCnAction, kKarma9});
  choose("rdate", "2010");
  EXPECT_EQ(manager->getCommonButtonShowArray(), (Lines{"港台", "", "内地/动作", "9分以上"}));

  // Index 2 is the third line, counted with the blank all-defaults entry before it.
  manager->readCommonFileDeleteIndexAt(2);

  EXPECT_EQ(manager->getCurrentFilterItemTitleArray(), (Lines{"内地", "动作"}));   // "rdate" gone
  EXPECT_EQ(mainView->titleRefreshes, 1);
  ASSERT_EQ(mainView->filterDics.size(), 1u);
  // The main view gets a complete set: the two applied filters plus the default of every other
  // type the menu has, with "rdate" back at "all".
  EXPECT_EQ(mainView->filterDics[0], (Json{{"region", "cn"}, {"cate", "action"}, {"rdate", "all"}, {"karma", "all"},
                                           {"order", "pl"}}));
  EXPECT_EQ(readSaved(), (Lines{kCnAction, kHk, kKarma9}));   // the all-defaults line went too

  // Three lines are left, so index 3 is one past the end. It changes neither the file nor the main
  // view.
  manager->readCommonFileDeleteIndexAt(3);   // beyond the list
  EXPECT_EQ(readSaved(), (Lines{kCnAction, kHk, kKarma9}));
  EXPECT_EQ(mainView->filterDics.size(), 1u);
}

TEST_F(SavedCombinationsTest, AnAllDefaultsLineAppliesTheDefaultsAndLeavesTheOthers) {
  writeSaved({kHk, "region:地区;all:全部", kKarma9});
  choose("region", "jp");
  // The line holds only a default, so applying it amounts to clearing the choice "jp" and
  // reloading. It is not written back, since it contains no real choice.
  manager->readCommonFileDeleteIndexAt(1);

  EXPECT_TRUE(manager->currentFilterMenuDictionary.empty());
  ASSERT_EQ(mainView->filterDics.size(), 1u);
  EXPECT_EQ(mainView->filterDics[0]["region"], "all");
  EXPECT_EQ(readSaved(), (Lines{kHk, kKarma9}));
}

TEST_F(SavedCombinationsTest, WithoutAFileThereIsNothingToShowOrApply) {
  choose("region", "cn");
  EXPECT_TRUE(manager->getCommonButtonShowArray().empty());
  // Without a line to apply, the current choice must survive: the reset that comes with applying
  // must not happen, and no empty file may be created.
  manager->readCommonFileDeleteIndexAt(0);

  EXPECT_EQ(manager->getCurrentFilterItemTitleArray(), (Lines{"内地"}));
  EXPECT_TRUE(mainView->filterDics.empty());
  EXPECT_FALSE(kes::FileManager::exists(filePath()));

  switchTo("movie");
  manager->writeFilterItemsToCommonFile();   // nothing chosen: nothing written
  EXPECT_FALSE(kes::FileManager::exists(filePath()));
}

// The channel key becomes part of a file name in Documents; one that would
// lead elsewhere is refused.
TEST(CommonFileManager, ChannelKeysThatLeaveDocumentsAreRefused) {
  filtertest::TemporaryHome home;
  CommonFileManager files;
  EXPECT_TRUE(files.writeFile("region:地区;cn:内地", "movie"));
  EXPECT_EQ(files.readFile("movie"), "region:地区;cn:内地");
  // Taken literally, "../movie" would name a file beside Documents, "a/b" one in a subfolder, and
  // "/tmp/x" has the form of an absolute path. A refused write returns false and a refused read
  // gives an empty string.
  for (const char* key : {"../movie", "a/b", "/tmp/x"}) {
    EXPECT_FALSE(files.writeFile("x", key)) << key;
    EXPECT_EQ(files.readFile(key), "") << key;
  }
  EXPECT_FALSE(kes::FileManager::exists(home.dir() + "/movieCommonSearchItem"));
}

}  // namespace
