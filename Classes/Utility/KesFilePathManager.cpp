/*
 * Builds the paths for cached responses, media, pictures, crash logs, ad material and databases,
 * and creates, tests or deletes some of them. Everything hangs from two roots, documents and
 * caches; methods ending in Other use caches, as do the response cache and the ad folder. Folder
 * and file names given by callers to the path builders pass through joinSafe, whose nullopt the
 * creating and deleting methods turn into false. The first use of sharedInstance creates the
 * standard folders.
 */
#include "Classes/Utility/KesFilePathManager.h"

#include "Classes/Utility/MD5String.h"
#include "Classes/Utility/Utility_File.h"

namespace {
// These names are the layout on disk: after changing one, files saved under the old name are no
// longer found through this class.
constexpr const char* kCacheFolder = "KesHTTPCache";
constexpr const char* kMediaFolder = "kestrovaVideo";
constexpr const char* kImageFolder = "ImageSaving";
constexpr const char* kPosterFolder = "PosterImages";
constexpr const char* kCrashLogFolder = "CrashLog";
constexpr const char* kAdCacheFolder = "ADCache";
constexpr const char* kDataBaseFile = "iKestrovaPad.db.sqlite";
constexpr const char* kOldDataBaseFile = "history.db.sqlite";
constexpr const char* kUpgradeFile = "UpgradeDate";

std::string join(const std::string& a, const std::string& b) { return a + "/" + b; }

// The result lies directly below the folder: "a.mp4" gives folder/a.mp4, while "../a.mp4" gives
// nullopt.
std::optional<std::string> joinSafe(const std::string& folder, const std::string& name) {
  if (!KesFilePathManager::isSafeName(name)) return std::nullopt;
  return join(folder, name);
}

// Each part is checked by itself, since a slash in either would add a level; one rejected part
// rejects the whole path.
std::optional<std::string> joinSafe(const std::string& folder, const std::string& sub, const std::string& file) {
  if (!KesFilePathManager::isSafeName(sub) || !KesFilePathManager::isSafeName(file)) return std::nullopt;
  return join(join(folder, sub), file);
}
}  // namespace

KesFilePathManager& KesFilePathManager::sharedInstance() {
  // A function-local static is made once, under the compiler's own lock.
  static KesFilePathManager* shared = new KesFilePathManager();
  return *shared;
}

// Runs while sharedInstance initialises its static, so the folders are attempted before a caller
// gets the object. Nothing called from here may use sharedInstance, as re-entering that
// initialisation is undefined behaviour.
KesFilePathManager::KesFilePathManager() { createPathsIfNotExists(); }

// Accepts exactly one path component. "." and ".." would name the folder itself or its parent, a
// slash would reach another level, and a NUL byte would cut the path short in C file calls. A name
// such as "..a" passes.
bool KesFilePathManager::isSafeName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string KesFilePathManager::rootDirectory() const { return Utility_File::iOSDocumentDirectory(); }

std::string KesFilePathManager::rootDirectoryOther() const { return Utility_File::iOSCacheDirectory(); }

std::string KesFilePathManager::cacheFileRootPath() const { return join(rootDirectoryOther(), kCacheFolder); }

// The file is named by a digest because the slashes of a URL would read as folders. Without a
// digest there is no path.
std::optional<std::string> KesFilePathManager::cachePathWithReqUrl(const std::string& url) const {
  auto digest = MD5String(url);
  if (!digest) return std::nullopt;
  return join(cacheFileRootPath(), *digest + ".dat");
}

std::string KesFilePathManager::mediaRootDirectory() const { return join(rootDirectory(), kMediaFolder); }

// Same folder name as under documents, but createPathsIfNotExists makes only the documents one, so
// this directory need not exist.
std::string KesFilePathManager::mediaRootDirectoryOther() const { return join(rootDirectoryOther(), kMediaFolder); }

std::optional<std::string> KesFilePathManager::mediaSubDirectoryPath(const std::string& name) const {
  return joinSafe(mediaRootDirectory(), name);
}

std::optional<std::string> KesFilePathManager::mediaSubDirectoryPathOther(const std::string& name) const {
  return joinSafe(mediaRootDirectoryOther(), name);
}

std::optional<std::string> KesFilePathManager::mediaFullFileName(const std::string& folder,
                                                                 const std::string& file) const {
  return joinSafe(mediaRootDirectory(), folder, file);
}

std::optional<std::string> KesFilePathManager::mediaFullFileNameOther(const std::string& folder,
                                                                      const std::string& file) const {
  return joinSafe(mediaRootDirectoryOther(), folder, file);
}

std::string KesFilePathManager::imageSavingRootDirectory() const { return join(rootDirectory(), kImageFolder); }

std::optional<std::string> KesFilePathManager::imageSubDirectoryPath(const std::string& name) const {
  return joinSafe(imageSavingRootDirectory(), name);
}

std::optional<std::string> KesFilePathManager::imageSubDirectoryPathOther(const std::string& name) const {
  return joinSafe(join(rootDirectoryOther(), kImageFolder), name);
}

std::optional<std::string> KesFilePathManager::imageFullFileName(const std::string& folder,
                                                                 const std::string& file) const {
  return joinSafe(imageSavingRootDirectory(), folder, file);
}

// Lies inside the image folder, so removing that folder takes the posters with it.
std::string KesFilePathManager::posterImagePath() const { return join(imageSavingRootDirectory(), kPosterFolder); }

std::string KesFilePathManager::posterImagePathOther() const {
  return join(join(rootDirectoryOther(), kImageFolder), kPosterFolder);
}

std::optional<std::string> KesFilePathManager::posterImageFullFileName(const std::string& file) const {
  return joinSafe(posterImagePath(), file);
}

std::string KesFilePathManager::crashLogSavingPath() const { return join(rootDirectory(), kCrashLogFolder); }

std::string KesFilePathManager::crashLogSavingPathOther() const { return join(rootDirectoryOther(), kCrashLogFolder); }

std::optional<std::string> KesFilePathManager::crashLogFullFileName(const std::string& name) const {
  return joinSafe(crashLogSavingPath(), name);
}

std::string KesFilePathManager::adCacheDirectory() const { return join(rootDirectoryOther(), kAdCacheFolder); }

std::optional<std::string> KesFilePathManager::adMaterialFullFileName(const std::string& name) const {
  return joinSafe(adCacheDirectory(), name);
}

std::string KesFilePathManager::dataBaseFilePath() const { return join(rootDirectory(), kDataBaseFile); }

std::string KesFilePathManager::oldDataBaseFilePath() const { return join(rootDirectory(), kOldDataBaseFile); }

std::string KesFilePathManager::upgradeFilePath() const { return join(rootDirectory(), kUpgradeFile); }

// Results are dropped, so a failed step neither stops the later ones nor reaches the caller.
void KesFilePathManager::createPathsIfNotExists() {
  createCacheFileRootPath();
  createMediaRootDirectory();
  createImageSavingRootDirectory();
  createPosterImageDirectory();
  createCrashLogSavingDirectory();
  createAdCacheDirectory();
}

bool KesFilePathManager::createCacheFileRootPath() { return Utility_File::createDirectory(cacheFileRootPath()); }

bool KesFilePathManager::createMediaRootDirectory() { return Utility_File::createDirectory(mediaRootDirectory()); }

bool KesFilePathManager::createImageSavingRootDirectory() {
  return Utility_File::createDirectory(imageSavingRootDirectory());
}

// Goes by way of imageSubDirectoryPath, which gives the same path as posterImagePath for this
// name.
bool KesFilePathManager::createPosterImageDirectory() { return createImageSubDirectory(kPosterFolder); }

bool KesFilePathManager::createCrashLogSavingDirectory() { return Utility_File::createDirectory(crashLogSavingPath()); }

bool KesFilePathManager::createAdCacheDirectory() { return Utility_File::createDirectory(adCacheDirectory()); }

bool KesFilePathManager::createMediaSubDirectory(const std::string& name) {
  auto path = mediaSubDirectoryPath(name);
  return path && Utility_File::createDirectory(*path);
}

bool KesFilePathManager::createImageSubDirectory(const std::string& name) {
  auto path = imageSubDirectoryPath(name);
  if (!path) return false;
  // The parent comes first, in case the image folder has gone since start-up; only the creation
  // below decides the answer.
  createImageSavingRootDirectory();
  return Utility_File::createDirectory(*path);
}

// Looks under documents only; an item kept under caches needs ifMediaExistsOther.
bool KesFilePathManager::ifMediaExists(const std::string& name) const {
  auto path = mediaSubDirectoryPath(name);
  return path && Utility_File::fileExistsAtPath(*path);
}

bool KesFilePathManager::ifMediaExistsOther(const std::string& name) const {
  auto path = mediaSubDirectoryPathOther(name);
  return path && Utility_File::fileExistsAtPath(*path);
}

// Tries the item under both roots, and true means at least one deletion succeeded: false from
// documents and true from caches gives true.
bool KesFilePathManager::deleteMediaItem(const std::string& name) {
  auto inDocuments = mediaSubDirectoryPath(name);
  auto inCaches = mediaSubDirectoryPathOther(name);
  // Both paths come from the same name, so they are rejected together and nothing is deleted.
  if (!inDocuments || !inCaches) return false;
  // Both deletions are always made.
  bool deletedInDocuments = Utility_File::deleteFile(*inDocuments);
  bool deletedInCaches = Utility_File::deleteFile(*inCaches);
  return deletedInDocuments || deletedInCaches;
}

bool KesFilePathManager::deleteAdMaterial(const std::string& name) {
  auto path = adMaterialFullFileName(name);
  return path && Utility_File::deleteFile(*path);
}

// Takes a full path, unlike deleteAdMaterial, which takes the bare name; adMaterialFullFileName
// turns the one into the other.
bool KesFilePathManager::ifAdMaterialExists(const std::string& path) const {
  return Utility_File::fileExistsAtPath(path);
}

bool KesFilePathManager::deleteUpgradeFile(const std::string& fileName) {
  return Utility_File::deleteFile(upgradeFilePath());
}
