/*
 * Exercises the file helpers on real files in a temporary home: creating and deleting, moving
 * folder content, zipping a log, splitting paths, adding up sizes and computing digests. Small
 * local helpers write and read files and run the unzip command, so archives are judged by a
 * separate program. Expected contents are compared byte for byte.
 */
#include "Classes/Utility/Utility_File.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Classes/Utility/FileMD5CheckSum.h"
#include "tests/support/TemporaryHome.h"

namespace fs = std::filesystem;

namespace {
void writeFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Reads from the current position to the end-of-stream iterator. A missing file reads as empty
// text, so its absence has to be tested with exists.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a command and gives its standard output and whether it exited with 0.
std::pair<std::string, bool> run(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {"", false};
  std::array<char, 512> buffer{};
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  // pclose waits for the command and returns its wait status, which is 0 only after a normal exit
  // with code 0. The output is read to its end first, since a command can block on a full pipe.
  return {output, ::pclose(pipe) == 0};
}

// Single quotes keep blanks and other special characters from the shell. This holds only for paths
// that contain no single quote themselves.
std::string shellQuoted(const std::string& path) { return "'" + path + "'"; }
}  // namespace

TEST(Utility_File, CreatingAnExistingFolderKeepsItAndDeletingAMissingPathSucceeds) {
  kes::test::TemporaryHome home;
  std::string folder = home.dir() + "/a/b";
  writeFile(folder + "/keep", "1");
  EXPECT_TRUE(Utility_File::createDirectory(folder));
  EXPECT_EQ(readFile(folder + "/keep"), "1");
  EXPECT_TRUE(Utility_File::createDirectory(home.dir() + "/new/deep/folder"));
  EXPECT_TRUE(fs::is_directory(home.dir() + "/new/deep/folder"));
  // Deleting a missing path counts as success, because the wanted result already holds. The next
  // call removes a folder that still has content.
  EXPECT_TRUE(Utility_File::deleteFile(home.dir() + "/missing"));
  EXPECT_TRUE(Utility_File::deleteFile(home.dir() + "/a"));
  EXPECT_FALSE(fs::exists(home.dir() + "/a"));
}

TEST(Utility_File, MovingContentWithoutOverwriteLeavesEntriesThatExistAtBothEnds) {
  kes::test::TemporaryHome home;
  std::string from = home.dir() + "/from", to = home.dir() + "/to";
  writeFile(from + "/fresh.ts", "new");
  writeFile(from + "/both.ts", "source");
  writeFile(from + "/task/index.m3u8", "playlist");
  writeFile(to + "/both.ts", "destination");

  // Without overwrite, fresh.ts and the task folder move, while both.ts stays untouched at both
  // ends. The second call, with overwrite, replaces the destination's both.ts and clears it from
  // the source.
  Utility_File::moveDirectoryContentFrom(from, to, false);

  EXPECT_EQ(readFile(to + "/fresh.ts"), "new");
  EXPECT_FALSE(fs::exists(from + "/fresh.ts"));
  EXPECT_EQ(readFile(to + "/task/index.m3u8"), "playlist");
  EXPECT_FALSE(fs::exists(from + "/task"));
  EXPECT_EQ(readFile(to + "/both.ts"), "destination");
  EXPECT_EQ(readFile(from + "/both.ts"), "source");

  Utility_File::moveDirectoryContentFrom(from, to, true);
  EXPECT_EQ(readFile(to + "/both.ts"), "source");
  EXPECT_FALSE(fs::exists(from + "/both.ts"));
}

TEST(Utility_File, ZipsALogFileIntoOneEntryBesideItWithoutChangingTheWorkingDirectory) {
  kes::test::TemporaryHome home;
  std::string log = home.documents() + "/Log/使用日志 2013-05-07.log";
  writeFile(log, std::string(5000, 'u') + "\nline two\n");
  // Something that is no archive already lies at the target path, so the zip has to replace it;
  // the unzip checks below would not accept these bytes.
  writeFile(log + ".zip", "an older archive, not a zip at all");
  // The working directory belongs to the whole process, so changing it would redirect relative
  // paths in other threads too.
  std::string cwdBefore = fs::current_path().string();

  auto zip = Utility_File::logFileToZip(log);

  ASSERT_EQ(zip, log + ".zip");
  EXPECT_EQ(fs::current_path().string(), cwdBefore);
  // Error output is joined to standard output so that a failed check shows what unzip complained
  // about.
  auto [test, tested] = run("unzip -tq " + shellQuoted(*zip) + " 2>&1");
  EXPECT_TRUE(tested) << test;
  auto [names, listed] = run("unzip -Z1 " + shellQuoted(*zip));
  EXPECT_TRUE(listed);
  // The listing has one name per line, so this exact match proves a single entry stored without
  // its folder path.
  EXPECT_EQ(names, "使用日志 2013-05-07.log\n");
  auto [content, extracted] = run("unzip -p " + shellQuoted(*zip));
  EXPECT_TRUE(extracted);
  EXPECT_EQ(content, readFile(log));
  EXPECT_EQ(Utility_File::logFileToZip(home.dir() + "/no-such.log"), std::nullopt);
}

TEST(Utility_File, NameHelpers) {
  struct Case { const char* path; const char* name; const char* bare; const char* dir; };
  // Only the last extension is dropped, so "b.tar.gz" becomes "b.tar", and the folder keeps its
  // closing slash. In "/data/log/log" and "gz.gz" the same text occurs twice, which would mislead
  // a helper that searches for it instead of cutting by position.
  const Case cases[] = {
      {"/data/log/app.log", "app.log", "app", "/data/log/"},
      {"/data/log/log", "log", "log", "/data/log/"},
      {"/a/b.tar.gz", "b.tar.gz", "b.tar", "/a/"},
      {"/a/gz.gz", "gz.gz", "gz", "/a/"},
      {"/top", "top", "top", "/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utility_File::getFileNameFromPath(c.path), c.name) << c.path;
    EXPECT_EQ(Utility_File::getFileNameFromPathNoExtension(c.path), c.bare) << c.path;
    EXPECT_EQ(Utility_File::getDirFromPath(c.path), c.dir) << c.path;
  }
}

TEST(Utility_File, FolderSizeCountsFilesBelowIt) {
  kes::test::TemporaryHome home;
  std::string folder = home.dir() + "/media";
  writeFile(folder + "/a", std::string(1000, 'a'));
  writeFile(folder + "/sub/b", std::string(234, 'b'));
  struct stat sub {};
  // The size of a folder's own entry depends on the file system, so it is read here instead of
  // being written down. The files add 1000 + 234 = 1234 bytes.
  ASSERT_EQ(::lstat((folder + "/sub").c_str(), &sub), 0);
  // The files, and the sub-folder's own entry with its content.
  EXPECT_EQ(Utility_File::folderSizeWithPath(folder), 1234u + static_cast<uint64_t>(sub.st_size));
  EXPECT_EQ(Utility_File::folderSizeWithPath(home.dir() + "/missing"), 0u);
}

TEST(FileMD5CheckSum, DigestsTheWholeFile) {
  kes::test::TemporaryHome home;
  writeFile(home.dir() + "/abc", "abc");
  writeFile(home.dir() + "/big", std::string(100000, 'z') + "end");
  EXPECT_EQ(FileMD5CheckSum::caculateMD5OfFile(home.dir() + "/abc"), "900150983cd24fb0d6963f7d28e17f72");
  auto big = FileMD5CheckSum::caculateMD5OfFile(home.dir() + "/big");
  ASSERT_TRUE(big);
  // Same length, and only the last byte differs, so a digest that stopped early would come out
  // equal.
  writeFile(home.dir() + "/big", std::string(100000, 'z') + "enD");
  EXPECT_NE(FileMD5CheckSum::caculateMD5OfFile(home.dir() + "/big"), big);   // the tail counts
  EXPECT_EQ(FileMD5CheckSum::caculateMD5OfFile(home.dir() + "/missing"), std::nullopt);
  // A folder gives no digest, just like a missing file.
  EXPECT_EQ(FileMD5CheckSum::caculateMD5OfFile(home.dir()), std::nullopt);
}
