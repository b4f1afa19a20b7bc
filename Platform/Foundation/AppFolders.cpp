/*
 * Works out each folder path on first request and remembers it in one mutex-guarded record. An
 * empty path there means "not decided yet", and a setter fills it directly, which overrides the
 * environment. Asking for a path does not create the folder; ensureExist() does that, so it should
 * run after setHome().
 */
#include "Platform/Foundation/AppFolders.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace kes {

namespace {
struct Folders {
  std::mutex mutex;
  std::string documents;
  std::string caches;
  std::string resources;
};

Folders& folders() {
  static Folders* f = new Folders();
  return *f;
}

std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return (v && *v) ? std::string(v) : fallback;
}

std::string userHome() { return envOr("HOME", "/tmp"); }

std::string defaultResources() {
#ifdef KES_RESOURCE_DIR
  return KES_RESOURCE_DIR;
#else
  return envOr("KES_RESOURCES", "Resources");
#endif
}
}  // namespace

std::string AppFolders::documents() {
  auto& f = folders();
  std::lock_guard<std::mutex> lock(f.mutex);
  // Once stored, the path stays fixed: later changes to the environment have no effect, but
  // setHome() still replaces it.
  if (f.documents.empty()) {
    f.documents = envOr("XDG_DATA_HOME", userHome() + "/.local/share") + "/kestrova/Documents";
  }
  return f.documents;
}

std::string AppFolders::caches() {
  auto& f = folders();
  std::lock_guard<std::mutex> lock(f.mutex);
  if (f.caches.empty()) {
    f.caches = envOr("XDG_CACHE_HOME", userHome() + "/.cache") + "/kestrova/Caches";
  }
  return f.caches;
}

std::string AppFolders::resources() {
  auto& f = folders();
  std::lock_guard<std::mutex> lock(f.mutex);
  // The environment variable wins over a folder compiled in through KES_RESOURCE_DIR.
  if (f.resources.empty()) f.resources = envOr("KES_RESOURCES", defaultResources());
  return f.resources;
}

// Derived on each call, so it follows setHome(). It must not be called with the folder mutex held,
// because caches() locks it and it is not recursive.
std::string AppFolders::temporary() { return caches() + "/tmp"; }

void AppFolders::setHome(const std::string& dir) {
  auto& f = folders();
  std::lock_guard<std::mutex> lock(f.mutex);
  f.documents = dir + "/Documents";
  f.caches = dir + "/Caches";
}

void AppFolders::setResources(const std::string& dir) {
  auto& f = folders();
  std::lock_guard<std::mutex> lock(f.mutex);
  // An empty dir returns to the default on the next resources() call.
  f.resources = dir;
}

void AppFolders::ensureExist() {
  // With an error_code, a file system failure does not throw, and a folder that already exists is
  // no error.
  std::error_code ec;
  std::filesystem::create_directories(documents(), ec);
  std::filesystem::create_directories(caches(), ec);
  std::filesystem::create_directories(temporary(), ec);
}

}  // namespace kes
