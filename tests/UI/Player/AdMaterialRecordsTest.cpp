/*
 * Checks how an advert material becomes a cache record, what such a record hands to the player,
 * and how the table stores it. A record made from a material takes its file name from the last
 * part of the address, and that name is the table's key, so two addresses ending alike compete for
 * one row. The table tests add a record, read it back by file name and delete it through the same
 * record.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "AdMaterialTestSupport.h"
#include "Classes/UI/Player/AdMaterialDBEntity.h"

TEST_F(AdMaterialTest, RowRecordsTakeTheirFileNameFromTheAddress) {
  struct Case { const char* url; std::optional<std::string> fileName; };
  const Case cases[] = {
      {"http://ad.example/m/spot.mp4", "spot.mp4"},
      {"spot.jpg", "spot.jpg"},
      {"http://ad.example/m/", std::nullopt},      // nothing after the last "/"
      {"http://ad.example/m/..", std::nullopt},    // would leave the cache folder
      {"http://ad.example/m/.", std::nullopt},
  };
  for (const auto& c : cases) {
    auto record = AdMaterialDBEntity::createFromADMaterialEntity(material(c.url));
    // A mismatch ends the test here, so the dereferences below run only when both sides hold a
    // value.
    ASSERT_EQ(record.has_value(), c.fileName.has_value()) << c.url;
    if (!record) continue;
    EXPECT_EQ(record->fileName, *c.fileName);
    EXPECT_EQ(record->savingPath, home.caches() + "/ADCache/" + *c.fileName);
  }
}

TEST(AdMaterialPlayInfoTest, TakesWholeUnitsAndDescribesItself) {
  AdMaterialDBEntity record;
  record.adID = "a1";
  record.savingPath = "/c/x.mp4";
  record.playTime = 15.9;
  record.adWidth = 640.7;
  record.adHeight = 480.2;
  auto info = record.adMaterialPlayInfo();
  // Fractions are cut off, not rounded: rounding would give 16 and 641 for 15.9 and 640.7.
  EXPECT_EQ(info->time, 15.0);
  EXPECT_EQ(info->ad_width, 640);
  EXPECT_EQ(info->ad_height, 480);
  EXPECT_EQ(info->description(),
            "{ADMaterialEntity: [adID=a1; savingPath=/c/x.mp4; time=15.000000;             ad_width=640; ad_height=480 ]}");
}

TEST_F(AdMaterialTest, TheTableKeepsTheFirstRowOfAFileName) {
  // Both addresses end in x.mp4 while host and checksum differ, so the reads below can tell which
  // row survived.
  auto first = *AdMaterialDBEntity::createFromADMaterialEntity(material("http://a/x.mp4", "sum1"));
  auto second = *AdMaterialDBEntity::createFromADMaterialEntity(material("http://b/x.mp4", "sum2"));
  EXPECT_TRUE(table().addMaterialInfoRecord(first));
  EXPECT_FALSE(table().addMaterialInfoRecord(second)) << "fileName is the key";

  auto stored = table().adMaterialInfoWithFileName("x.mp4");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->downloadUrl, "http://a/x.mp4");
  EXPECT_EQ(stored->checkSum, "sum1");
  EXPECT_EQ(stored->playTime, 15.7);
  EXPECT_EQ(stored->size, 1000);
  EXPECT_EQ(stored->adWidth, 640);
  EXPECT_EQ(stored->savingPath, cachePath("x.mp4"));
  EXPECT_EQ(table().allAdMaterialInfo().size(), 1u);

  // A record that was never filled in matches no row, even while x.mp4 is stored.
  EXPECT_FALSE(table().checkAdMatInfoExists(AdMaterialDBEntity{}));
  EXPECT_TRUE(table().deleteMaterialInfo(first));
  EXPECT_FALSE(table().checkAdMatInfoExistsByName("x.mp4"));
  EXPECT_FALSE(table().adMaterialInfoWithFileName("x.mp4"));
}

// A row reads back as written, whatever length the server gave.
TEST_F(AdMaterialTest, ARowReadsBackItsLengthExactly) {
  // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; a pass through one
  // would give 9007199254740992.
  const int64_t lengths[] = {0, -1, 9007199254740993, INT64_MAX, INT64_MIN};
  for (int64_t length : lengths) {
    auto record = *AdMaterialDBEntity::createFromADMaterialEntity(material("http://a/len.mp4"));
    record.size = length;
    ASSERT_TRUE(table().addMaterialInfoRecord(record));
    auto stored = table().adMaterialInfoWithFileName("len.mp4");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size, length);
    // The next length uses the same file name, so its insert would be refused if this row stayed.
    EXPECT_TRUE(table().deleteMaterialInfo(record));
  }
}
