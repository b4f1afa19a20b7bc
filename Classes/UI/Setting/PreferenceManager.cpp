/*
 * Loads the preference file into one JSON tree and writes that tree back whole. load() makes sure
 * a file is there and reads it; an unreadable one is moved aside and the read is tried once more
 * on the packaged default. The root and the reminder branch it hands out belong to the same tree,
 * so callers edit in place and then call synchronize().
 */
#include "Classes/UI/Setting/PreferenceManager.h"

#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/PropertyList.h"

namespace {

std::string fileName() { return std::string(PreferenceManager::kFileName) + "." + PreferenceManager::kFileType; }

// The object at a path of keys, or nullptr when a step is missing or no dictionary.
kes::Json* findDictionary(kes::Json& from, std::initializer_list<const char*> keys) {
  kes::Json* node = &from;
  for (const char* key : keys) {
    if (!node->is_object()) return nullptr;
    auto it = node->find(key);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  // The loop tests each node before going down from it, so the last one reached is tested here.
  return node->is_object() ? node : nullptr;
}

}  // namespace

PreferenceManager& PreferenceManager::getInstance() {
  // A function-local static is made once under the compiler's lock.
  static PreferenceManager* shared = new PreferenceManager();
  return *shared;
}

PreferenceManager::PreferenceManager() { load(); }

void PreferenceManager::reload() { load(); }

void PreferenceManager::load() {
  confFilePath_ = kes::FileManager::join(kes::AppFolders::documents(), fileName());
  copyDefaultFileIfNeeded();
  // Cleared before reading, so a failed load leaves both pointers null and synchronize() cannot
  // write the tree of an earlier load over the file.
  plistRoot_.reset();
  markReminderCfg_.reset();
  auto read = kes::PropertyList::read(confFilePath_);
  // The move has to succeed first: copyDefaultFileIfNeeded() does nothing while a file exists.
  // With no file, or one that cannot be moved, there is no second try.
  if ((!read || !read->is_object()) && moveUnreadableFileAside()) {
    copyDefaultFileIfNeeded();
    read = kes::PropertyList::read(confFilePath_);
  }
  if (!read || !read->is_object()) {
    kes::Log::line("The preference file could not be read: " + confFilePath_);
    return;
  }
  auto root = std::make_shared<kes::Json>(std::move(*read));
  if (kes::Json* branch = findDictionary(*root, {"Root", "Preference", "MarkReminder", "VersionNormal"}))
    markReminderCfg_ = std::shared_ptr<kes::Json>(root, branch);   // shares plistRoot's ownership
  plistRoot_ = root;
}

bool PreferenceManager::moveUnreadableFileAside() {
  if (!kes::FileManager::exists(confFilePath_)) return false;
  // Kept, not deleted: the counters and choices in it may still be read by hand.
  const std::string aside =
      confFilePath_ + ".unreadable-" + kes::DateFormatter::format(kes::Date::now(), "yyyyMMdd-HHmmss");
  if (!kes::FileManager::move(confFilePath_, aside)) {
    kes::Log::line("The unreadable preference file could not be moved aside: " + confFilePath_);
    return false;
  }
  kes::Log::line("The unreadable preference file was moved to " + aside + "; the defaults are used");
  return true;
}

void PreferenceManager::copyDefaultFileIfNeeded() {
  if (kes::FileManager::exists(confFilePath_)) return;
  const std::string packaged = kes::FileManager::join(kes::AppFolders::resources(), fileName());
  kes::FileManager::createDirectories(kes::FileManager::deletingLastComponent(confFilePath_));
  // A failed copy is only logged here; load() then finds nothing to read and leaves the store
  // empty.
  if (!kes::FileManager::copy(packaged, confFilePath_)) kes::Log::line("The default preference file was not copied");
}

bool PreferenceManager::synchronize() {
  auto root = plistRoot_;
  if (!root) return false;
  return kes::PropertyList::write(confFilePath_, *root);
}
