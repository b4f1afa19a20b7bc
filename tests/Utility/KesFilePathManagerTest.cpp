/*
 * Checks where the client keeps its files and that a bad name can't lead out of those folders.
 * Each test sets up a temporary home first; the manager is shared by the whole process, and the
 * paths it gives are expected to follow the home of the moment. Media may live under Documents or
 * under Caches, and the methods ending in Other answer for Caches.
 */
#include "Classes/Utility/KesFilePathManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Classes/Utility/MD5String.h"
#include "tests/support/TemporaryHome.h"

namespace fs = std::filesystem;

namespace {
// An output stream does not create folders, so the parents are made first. The temporary stream
// closes at the end of its statement, so the bytes are written before the caller goes on.
void writeFile(const std::string& path, const std::string& bytes = "x") {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << bytes;
}
}  // namespace

TEST(KesFilePathManager, FreshInstallGetsTheFixedFolders) {
  kes::test::TemporaryHome home;
  auto& manager = KesFilePathManager::sharedInstance();
  manager.createPathsIfNotExists();   // the shared manager may have been made for an earlier home
  for (const char* folder : {"Caches/KesHTTPCache", "Caches/ADCache", "Documents/kestrovaVideo",
                             "Documents/ImageSaving/PosterImages", "Documents/CrashLog"}) {
    EXPECT_TRUE(fs::is_directory(home.dir() + "/" + folder)) << folder;
  }
}

TEST(KesFilePathManager, NamesTheFilesOfTheClient) {
  kes::test::TemporaryHome home;
  auto& m = KesFilePathManager::sharedInstance();
  const std::string d = home.documents(), c = home.caches();
  // Both sides are compared as optionals, because a path method may refuse its input. In the first
  // case the file name is the MD5 digest of the request address with ".dat" added.
  struct Case { std::optional<std::string> got; std::string want; };
  const Case cases[] = {
      {m.cachePathWithReqUrl("abc"), c + "/KesHTTPCache/900150983cd24fb0d6963f7d28e17f72.dat"},
      {m.mediaFullFileName("h1", "index.m3u8"), d + "/kestrovaVideo/h1/index.m3u8"},
      {m.mediaSubDirectoryPathOther("h1"), c + "/kestrovaVideo/h1"},
      {m.posterImageFullFileName("42.png"), d + "/ImageSaving/PosterImages/42.png"},
      {m.imageSubDirectoryPathOther("PosterImages"), c + "/ImageSaving/PosterImages"},
      {m.crashLogFullFileName("c.log"), d + "/CrashLog/c.log"},
      {m.adMaterialFullFileName("ad.mp4"), c + "/ADCache/ad.mp4"},
      {m.dataBaseFilePath(), d + "/iKestrovaPad.db.sqlite"},
      {m.oldDataBaseFilePath(), d + "/history.db.sqlite"},
      {m.upgradeFilePath(), d + "/UpgradeDate"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  // An empty address has no digest and therefore no cache path.
  EXPECT_EQ(m.cachePathWithReqUrl(""), std::nullopt);
  EXPECT_EQ(MD5String(""), std::nullopt);
}

TEST(KesFilePathManager, NamesThatLeaveTheirFolderAreRefusedAndDeleteNothing) {
  kes::test::TemporaryHome home;
  auto& m = KesFilePathManager::sharedInstance();
  m.createPathsIfNotExists();
  writeFile(home.documents() + "/kestrovaVideo/kept/seg.ts");
  writeFile(home.caches() + "/kestrovaVideo/kept/seg.ts");
  // This file lies beside the media folder: from kestrovaVideo, the name "../b" would lead to
  // exactly this folder.
  writeFile(home.documents() + "/b/precious");
  // The explicit length 6 keeps the zero byte inside the last name. Cut at that byte, it would
  // read "kept" and reach the real folder. The empty name and "." would mean the media folder
  // itself, and ".." its parent.
  const std::string bad[] = {"", ".", "..", "a/../b", "/", "../b", std::string("kept\0x", 6)};
  for (const auto& name : bad) {
    EXPECT_FALSE(m.deleteMediaItem(name)) << name;
    EXPECT_EQ(m.mediaSubDirectoryPath(name), std::nullopt) << name;
    EXPECT_EQ(m.adMaterialFullFileName(name), std::nullopt) << name;
    EXPECT_EQ(m.mediaFullFileName("kept", name), std::nullopt) << name;
    EXPECT_FALSE(m.createMediaSubDirectory(name)) << name;
  }
  EXPECT_TRUE(fs::exists(home.documents() + "/kestrovaVideo/kept/seg.ts"));
  EXPECT_TRUE(fs::exists(home.caches() + "/kestrovaVideo/kept/seg.ts"));
  EXPECT_TRUE(fs::exists(home.documents() + "/b/precious"));
}

// Deletion has to look under Caches as well, even when Documents has no such item.
TEST(KesFilePathManager, DeletesAMediaFolderThatLivesOnlyUnderCaches) {
  kes::test::TemporaryHome home;
  auto& m = KesFilePathManager::sharedInstance();
  writeFile(home.caches() + "/kestrovaVideo/h2/seg0.ts");
  ASSERT_TRUE(m.ifMediaExistsOther("h2"));
  EXPECT_FALSE(m.ifMediaExists("h2"));
  EXPECT_TRUE(m.deleteMediaItem("h2"));
  EXPECT_FALSE(fs::exists(home.caches() + "/kestrovaVideo/h2"));
  // Only the item's own folder goes; the media folder that holds it stays.
  EXPECT_TRUE(fs::is_directory(home.caches() + "/kestrovaVideo"));
}
