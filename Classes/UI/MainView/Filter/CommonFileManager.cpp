/*
 * Maps a channel key to one file under the root directory and reads or writes it whole. Both
 * directions go through filePathOfChannel, so they agree on the name and on which keys are
 * refused.
 */
#include "Classes/UI/MainView/Filter/CommonFileManager.h"

#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"

std::optional<std::string> CommonFileManager::filePathOfChannel(const std::string& channelKey) {
  // The key "tv" gives "tvCommonSearchItem". The check below runs on this full name, before it is
  // joined to the directory.
  std::string name = channelKey + kFileName;
  if (!KesFilePathManager::isSafeName(name)) {
    KES_LOG_ERROR();
    return std::nullopt;
  }
  return kes::FileManager::join(KesFilePathManager::sharedInstance().rootDirectory(), name);
}

bool CommonFileManager::writeFile(const std::string& text, const std::string& Name) {
  auto path = filePathOfChannel(Name);
  if (!path) return false;
  kes::Log::format("file is %s", path->c_str());
  kes::Log::format("documentsDirectory%s", KesFilePathManager::sharedInstance().rootDirectory().c_str());
  if (!kes::FileManager::writeFileAtomically(*path, text)) {
    KES_LOG_ERROR();
    return false;
  }
  return true;
}

std::string CommonFileManager::readFile(const std::string& channelKey) {
  auto path = filePathOfChannel(channelKey);
  if (!path) return "";
  // A failed read and an empty file look the same to the caller.
  return kes::FileManager::readFile(*path).value_or("");
}

bool CommonFileManager::writeFile(const std::string& text) { return writeFile(text, ""); }

std::string CommonFileManager::readFile() { return readFile(""); }
