/*
 * Writes archives with one entry and lets the system's unzip test, list and extract them, so the
 * format is checked by an independent reader. Commands go through run, which returns the exit
 * status together with the merged output and error text. Each test works in its own temporary
 * folder, whose listing also shows what the writer leaves behind.
 */
#include "Platform/Foundation/ZipWriter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "Platform/Foundation/FileManager.h"
#include "TempFolder.h"

using kes::FileManager;
using kes::ZipWriter;

namespace {
struct CommandResult {
  int status;
  std::string output;
};

// Paths are our own temporary ones; quoted for the shell all the same.
std::string shellQuoted(const std::string& path) {
  std::string out = "'";
  // Nothing can be escaped inside single quotes, so a quote ends the string, adds an escaped one
  // and opens a new string: a'b becomes 'a'\''b'.
  for (char c : path) out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

CommandResult run(const std::string& command) {
  // The status stays -1 if the pipe cannot be opened, and a command that did not exit normally
  // gives -1 too, so neither can pass for success.
  CommandResult result{-1, ""};
  // unzip converts UTF-8 entry names to the locale's character set.
  FILE* pipe = ::popen(("LC_ALL=C.UTF-8 " + command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) result.output.append(buffer, n);
  int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}
}  // namespace

TEST(ZipWriter, SystemUnzipAcceptsTheArchiveWithAChineseEntryName) {
  TempFolder temp;
  std::string body;
  for (int i = 0; i < 3000; ++i) body += "usage line " + std::to_string(i) + " 播放\n";
  ASSERT_TRUE(FileManager::writeFileAtomically(temp.file("usage.log"), body));
  std::string zip = temp.file("upload.zip");
  ASSERT_TRUE(ZipWriter::writeSingleEntry(zip, "用户日志.txt", temp.file("usage.log")));

  auto test = run("unzip -t " + shellQuoted(zip));
  EXPECT_EQ(test.status, 0) << test.output;
  EXPECT_NE(test.output.find("No errors detected"), std::string::npos) << test.output;

  auto names = run("unzip -Z1 " + shellQuoted(zip));
  EXPECT_EQ(names.output, "用户日志.txt\n");
  EXPECT_EQ(run("unzip -p " + shellQuoted(zip)).output, body);
  // The exact listing also shows that no temporary file stays beside the two.
  EXPECT_EQ(FileManager::list(temp.path()), (std::vector<std::string>{"upload.zip", "usage.log"}));
}

TEST(ZipWriter, FromBytesAndFailures) {
  TempFolder temp;
  // The folder "out" does not exist yet; the writer has to create it.
  std::string zip = temp.file("out/crash.zip");
  ASSERT_TRUE(ZipWriter::writeSingleEntryFromBytes(zip, "crash.txt", "boom"));
  EXPECT_EQ(run("unzip -t " + shellQuoted(zip)).status, 0);
  EXPECT_EQ(run("unzip -p " + shellQuoted(zip)).output, "boom");

  EXPECT_FALSE(ZipWriter::writeSingleEntry(temp.file("none.zip"), "x", temp.file("missing")));
  EXPECT_FALSE(ZipWriter::writeSingleEntryFromBytes(temp.file("empty-name.zip"), "", "x"));
  EXPECT_FALSE(FileManager::exists(temp.file("none.zip")));
  // Neither failed call left a file; only the folder from the successful one remains.
  EXPECT_EQ(FileManager::list(temp.path()), std::vector<std::string>{"out"});
}
