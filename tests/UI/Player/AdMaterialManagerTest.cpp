/*
 * Checks how advertising files are registered, found again and cleaned up, using a table of rows
 * and a cache folder that can disagree. Registering a material writes its row, and a file missing
 * from the folder also goes on the fetch list. A lookup needs both the row and the file, and the
 * clean-up works from the age of the files.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "AdMaterialTestSupport.h"

namespace {

std::vector<std::string> namesOf(const std::vector<FileDownloadingEntity>& files) {
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(f.fileName);
  return names;
}

}  // namespace

TEST_F(AdMaterialTest, RegistrationListsOnlyFilesNotInTheCache) {
  writeCacheFile("cached.mp4");
  // Four materials give two rows: the empty address and the one ending in ".." yield no usable
  // file name and are skipped.
  manager().downloadAdMaterials({material("http://a/cached.mp4"), material(""), material("http://a/new.mp4", "s"),
                                 material("http://a/..")});
  EXPECT_TRUE(table().checkAdMatInfoExistsByName("cached.mp4")) << "a cached file is still registered";
  EXPECT_TRUE(table().checkAdMatInfoExistsByName("new.mp4"));
  EXPECT_EQ(table().allAdMaterialInfo().size(), 2u);
  ASSERT_TRUE(manager().adDownloadingTaskExists());
  ASSERT_EQ(namesOf(manager().listFilesToDownload()), std::vector<std::string>{"new.mp4"});
  const FileDownloadingEntity& file = manager().listFilesToDownload().front();
  EXPECT_EQ(file.urlString, "http://a/new.mp4");
  EXPECT_EQ(file.savingPath, cachePath("new.mp4"));
  EXPECT_EQ(file.checkSum, "s");
  EXPECT_TRUE(file.needMD5CheckSum);

  // A list with nothing missing leaves the fetch list as it was.
  manager().downloadAdMaterials({material("http://a/cached.mp4")});
  manager().downloadAdMaterials({});
  EXPECT_EQ(namesOf(manager().listFilesToDownload()), std::vector<std::string>{"new.mp4"});
}

TEST_F(AdMaterialTest, CachedMaterialIsFoundOnlyWithItsFile) {
  manager().downloadAdMaterials({material("http://a/spot.mp4")});
  // The host differs from the registered one on purpose, as the row is found by the file name
  // alone.
  EXPECT_EQ(manager().admaterialInfoWithUrl("http://other/spot.mp4"), nullptr) << "row without file";
  writeCacheFile("spot.mp4");
  auto info = manager().admaterialInfoWithUrl("http://other/spot.mp4");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->savingPath, cachePath("spot.mp4"));
  EXPECT_EQ(info->adID, "id-http://a/spot.mp4");
  EXPECT_EQ(manager().admaterialInfoWithUrl("http://a/unknown.mp4"), nullptr);
  EXPECT_EQ(manager().admaterialInfoWithUrl("http://a/"), nullptr);
}

TEST_F(AdMaterialTest, CleanUpRemovesFilesOlderThanThirtyDays) {
  using namespace std::chrono;
  manager().downloadAdMaterials({material("http://a/old.mp4"), material("http://a/gone.mp4")});
  writeCacheFile("old.mp4");
  const auto made = system_clock::now();

  // The present time is passed in, so days pass without waiting: 29 days keep the file and its
  // row, 31 remove both.
  manager().threadRemoveOldAdMaterials(made + hours(24 * 29));
  EXPECT_TRUE(Utility_File::fileExistsAtPath(cachePath("old.mp4")));
  EXPECT_TRUE(table().checkAdMatInfoExistsByName("old.mp4"));

  manager().threadRemoveOldAdMaterials(made + hours(24 * 31));
  EXPECT_FALSE(Utility_File::fileExistsAtPath(cachePath("old.mp4")));
  EXPECT_FALSE(table().checkAdMatInfoExistsByName("old.mp4"));
  EXPECT_TRUE(table().checkAdMatInfoExistsByName("gone.mp4")) << "a row without its file stays";
}
