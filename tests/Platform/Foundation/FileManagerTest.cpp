/*
 * Runs FileManager against real files: atomic writes, clearing of leftover temporaries,
 * modification times, folder operations and path splitting. The tests that touch the disk work
 * inside their own TempFolder, and most build their files with writeFileAtomically, which also
 * makes the parent folders. Failures are expected as false, nullopt or an empty list, depending on
 * the return type.
 */
#include "Platform/Foundation/FileManager.h"

#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Platform/Foundation/Date.h"
#include "TempFolder.h"

using kes::Date;
using kes::FileManager;

TEST(FileManager, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
  TempFolder temp;
  std::string path = temp.file("a/b/c.txt");   // parents made on the way
  ASSERT_TRUE(FileManager::writeFileAtomically(path, "first"));
  // The explicit length of 7 keeps the zero byte, so the check covers binary content and a second
  // write over an existing file.
  ASSERT_TRUE(FileManager::writeFileAtomically(path, std::string("sec\0ond", 7)));
  EXPECT_EQ(FileManager::readFile(path), std::string("sec\0ond", 7));
  // Comparing the whole listing, not just looking for c.txt, is what shows that no temporary file
  // stayed beside it.
  EXPECT_EQ(FileManager::list(temp.file("a/b")), std::vector<std::string>{"c.txt"});
  EXPECT_EQ(FileManager::fileSize(path), 7u);

  ASSERT_TRUE(FileManager::createDirectories(temp.file("dir")));
  EXPECT_FALSE(FileManager::writeFileAtomically(temp.file("dir"), "x"));   // a folder is not replaced
  EXPECT_TRUE(FileManager::isDirectory(temp.file("dir")));
  EXPECT_FALSE(FileManager::readFile(temp.file("dir")).has_value());
  EXPECT_FALSE(FileManager::readFile(temp.file("missing")).has_value());
}

// The id of a process that has ended.
static pid_t endedProcess() {
  const pid_t child = ::fork();
  // _exit skips the exit handlers and buffered output the child copied from the test process,
  // which would otherwise run or print twice.
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The wait has reaped the child, so its id no longer belongs even to a zombie and a liveness
  // check finds nothing.
  return child;
}

TEST(FileManager, LeftoverTemporariesOfEndedWritersAreRemoved) {
  TempFolder temp;
  const std::string dead = std::to_string(endedProcess());
  const std::string alive = std::to_string(::getpid());
  // A temporary is named after its target, then ".tmp-", the writer's process id, a dash and a
  // number. One lies two folders down, so the sweep has to descend.
  const std::vector<std::string> gone = {"a.plist.tmp-" + dead + "-0", "sub/deeper/b.dat.tmp-" + dead + "-17"};
  // Near misses that must survive: a live writer, a plain file, no id, an id without a number, an
  // id that is not numeric, an empty number, a number followed by a letter, and no target name
  // before ".tmp-".
  const std::vector<std::string> kept = {"k.plist.tmp-" + alive + "-999",   // a write of a running process
                                         "c.plist", "d.tmp-", "e.tmp-12", "f.tmp-x-1", "g.tmp-" + dead + "-",
                                         "h.tmp-" + dead + "-1x", ".tmp-" + dead + "-1"};
  for (const auto& name : gone) ASSERT_TRUE(FileManager::writeFileAtomically(temp.file(name), "partial"));
  for (const auto& name : kept) ASSERT_TRUE(FileManager::writeFileAtomically(temp.file(name), "x")) << name;

  std::vector<std::string> removed = FileManager::removeLeftoverTemporaries(temp.path());
  // Folder order is not fixed, so the result is sorted; "a.plist" then comes before "sub/",
  // matching the expected order.
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{temp.file(gone[0]), temp.file(gone[1])}));
  for (const auto& name : gone) EXPECT_FALSE(FileManager::exists(temp.file(name))) << name;
  for (const auto& name : kept) EXPECT_TRUE(FileManager::exists(temp.file(name))) << name;
  EXPECT_TRUE(FileManager::removeLeftoverTemporaries(temp.file("missing")).empty());
}

TEST(FileManager, ModificationTimeSetAndRead) {
  TempFolder temp;
  std::string path = temp.file("cache-entry");
  ASSERT_TRUE(FileManager::writeFileAtomically(path, "reply"));
  // The half second shows that fractions survive, and .5 is exact in binary, so the comparison
  // below needs no tolerance for it.
  auto old = Date::fromSecondsSince1970(1360000000.5);
  ASSERT_TRUE(FileManager::setModificationTime(path, old));
  auto read = FileManager::modificationTime(path);
  ASSERT_TRUE(read.has_value());
  EXPECT_DOUBLE_EQ(Date::secondsSince1970(*read), 1360000000.5);
  EXPECT_FALSE(FileManager::modificationTime(temp.file("missing")).has_value());
  EXPECT_FALSE(FileManager::setModificationTime(temp.file("missing"), old));
}

TEST(FileManager, ListMoveCopyRemoveAndSizes) {
  TempFolder temp;
  ASSERT_TRUE(FileManager::writeFileAtomically(temp.file("src/b"), "12"));
  ASSERT_TRUE(FileManager::writeFileAtomically(temp.file("src/a"), "1"));
  ASSERT_TRUE(FileManager::writeFileAtomically(temp.file("src/sub/c"), "123"));
  // "b" was written before "a", yet the names come back sorted. Only direct children appear: "sub"
  // is listed, its file "c" is not.
  EXPECT_EQ(FileManager::list(temp.file("src")), (std::vector<std::string>{"a", "b", "sub"}));
  // Two, one and three bytes, the last of them in the subfolder, add up to 6.
  EXPECT_EQ(FileManager::folderSize(temp.file("src")), 6u);
  EXPECT_TRUE(FileManager::list(temp.file("missing")).empty());

  ASSERT_TRUE(FileManager::copy(temp.file("src"), temp.file("copy")));
  EXPECT_EQ(FileManager::readFile(temp.file("copy/sub/c")), "123");

  ASSERT_TRUE(FileManager::writeFileAtomically(temp.file("dst/old"), "gone"));
  ASSERT_TRUE(FileManager::move(temp.file("src"), temp.file("dst")));   // replaces a full folder
  EXPECT_FALSE(FileManager::exists(temp.file("src")));
  // "old" is missing from the listing, so the move replaces the target folder and does not merge
  // into it.
  EXPECT_EQ(FileManager::list(temp.file("dst")), (std::vector<std::string>{"a", "b", "sub"}));
  // The first move took the source away, so a second one has nothing to move and fails.
  EXPECT_FALSE(FileManager::move(temp.file("src"), temp.file("elsewhere")));

  ASSERT_TRUE(FileManager::appendToFile(temp.file("dst/a"), "23"));
  EXPECT_EQ(FileManager::readFile(temp.file("dst/a")), "123");

  EXPECT_TRUE(FileManager::remove(temp.file("dst")));
  EXPECT_FALSE(FileManager::exists(temp.file("dst")));
  // Removing something that does not exist counts as success, so callers need no check beforehand.
  EXPECT_TRUE(FileManager::remove(temp.file("never-was")));

  auto free = FileManager::freeSpace(temp.path());
  auto total = FileManager::totalSpace(temp.path());
  ASSERT_TRUE(free && total);
  EXPECT_LE(*free, *total);
  EXPECT_FALSE(FileManager::freeSpace(temp.file("missing")).has_value());
}

TEST(FileManager, PathComponents) {
  struct Case { const char* path; const char* last; const char* parent; const char* ext; };
  const Case cases[] = {
      {"/a/b/c.mp4", "c.mp4", "/a/b", "mp4"},
      {"/a/b/", "b", "/a", ""},
      {"/a", "a", "/", ""},
      {"name.tar.gz", "name.tar.gz", "", "gz"},
      {"/a/.hidden", ".hidden", "/a", ""},
  };
  // The table fixes the edge cases: a trailing slash is ignored ("/a/b/" ends in "b"), the parent
  // of "/a" is "/", a bare name has an empty parent, "name.tar.gz" has the extension "gz", and the
  // leading dot of ".hidden" does not start an extension.
  for (const auto& c : cases) {
    EXPECT_EQ(FileManager::lastComponent(c.path), c.last) << c.path;
    EXPECT_EQ(FileManager::deletingLastComponent(c.path), c.parent) << c.path;
    EXPECT_EQ(FileManager::extension(c.path), c.ext) << c.path;
  }
  // Slashes on both sides collapse into one, a missing one is added, and an empty folder adds
  // none, so "b" stays relative.
  EXPECT_EQ(FileManager::join("/a/", "/b"), "/a/b");
  EXPECT_EQ(FileManager::join("/a", "b"), "/a/b");
  EXPECT_EQ(FileManager::join("", "b"), "b");
}
