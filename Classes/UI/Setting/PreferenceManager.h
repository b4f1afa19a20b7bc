// The preference file Documents/"iPadKestrova.plist": an XML property list
// whose top-level dictionary holds "Root". When it is missing at first use
// the package's default copy is put there; a file that cannot be read as a
// property-list dictionary is moved aside (its name dated) and replaced by
// the default copy too, so counters and choices can be stored again. This store reads it once and hands
// out the rate-the-app reminder's branch
//   Root / Preference / MarkReminder / VersionNormal
// which is a part of plistRoot itself, so a change made through it reaches
// the file with the next synchronize().
// The launch counters keep their own copy of the same file; each side
// rewrites the whole file from its copy, right after changing it.
// Main thread only, the launch counters included.
#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/JsonValue.h"

class PreferenceManager {
 public:
  static constexpr const char* kFileName = "iPadKestrova";
  static constexpr const char* kFileType = "plist";

  static PreferenceManager& getInstance();
  PreferenceManager(const PreferenceManager&) = delete;
  PreferenceManager& operator=(const PreferenceManager&) = delete;

  const std::string& confFilePath() const { return confFilePath_; }
  // The whole file as read; nullptr when there is none or it is unreadable.
  std::shared_ptr<kes::Json> plistRoot() const { return plistRoot_; }
  // The "VersionNormal" dictionary inside plistRoot; nullptr when missing.
  std::shared_ptr<kes::Json> markReminderCfg() const { return markReminderCfg_; }

  // Writes plistRoot back to the file, atomically; false when there is
  // nothing to write or the write failed.
  bool synchronize();

  // Reads the file again from the current Documents folder (tests, whose
  // home changes between them).
  void reload();

 private:
  PreferenceManager();
  void copyDefaultFileIfNeeded();
  // Renames an unreadable file to "<file>.unreadable-yyyyMMdd-HHmmss", logged;
  // false when there is no file or it cannot be moved.
  bool moveUnreadableFileAside();
  void load();

  std::string confFilePath_;
  std::shared_ptr<kes::Json> plistRoot_;
  std::shared_ptr<kes::Json> markReminderCfg_;
};
