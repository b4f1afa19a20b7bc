// Every folder and file the client keeps: the reply cache, downloaded media,
// saved pictures and posters, crash reports, ad materials, the database files
// and the upgrade record, under Documents and Caches. The fixed folders are
// made when the shared manager is first used.
//
// Names handed in (task hash ids, media ids, ad material names) often come
// from servers: a name that is empty, ".", "..", holds a "/" or a NUL is
// refused (nullopt / false), so nothing can point outside its folder.
// Paths may be asked from any thread.
#pragma once

#include <optional>
#include <string>

class KesFilePathManager {
 public:
  static KesFilePathManager& sharedInstance();
  KesFilePathManager(const KesFilePathManager&) = delete;
  KesFilePathManager& operator=(const KesFilePathManager&) = delete;

  // A single path component that stays inside the folder it is joined to.
  static bool isSafeName(const std::string& name);

  std::string rootDirectory() const;        // Documents
  std::string rootDirectoryOther() const;   // Caches

  std::string cacheFileRootPath() const;
  std::optional<std::string> cachePathWithReqUrl(const std::string& url) const;   // nullopt for ""

  std::string mediaRootDirectory() const;
  std::string mediaRootDirectoryOther() const;
  std::optional<std::string> mediaSubDirectoryPath(const std::string& name) const;
  std::optional<std::string> mediaSubDirectoryPathOther(const std::string& name) const;
  std::optional<std::string> mediaFullFileName(const std::string& folder, const std::string& file) const;
  std::optional<std::string> mediaFullFileNameOther(const std::string& folder, const std::string& file) const;

  std::string imageSavingRootDirectory() const;
  std::optional<std::string> imageSubDirectoryPath(const std::string& name) const;
  std::optional<std::string> imageSubDirectoryPathOther(const std::string& name) const;
  std::optional<std::string> imageFullFileName(const std::string& folder, const std::string& file) const;
  std::string posterImagePath() const;
  std::string posterImagePathOther() const;
  std::optional<std::string> posterImageFullFileName(const std::string& file) const;

  std::string crashLogSavingPath() const;
  std::string crashLogSavingPathOther() const;
  std::optional<std::string> crashLogFullFileName(const std::string& name) const;

  std::string adCacheDirectory() const;
  std::optional<std::string> adMaterialFullFileName(const std::string& name) const;

  std::string dataBaseFilePath() const;
  std::string oldDataBaseFilePath() const;
  std::string upgradeFilePath() const;

  void createPathsIfNotExists();
  bool createCacheFileRootPath();
  bool createMediaRootDirectory();
  bool createImageSavingRootDirectory();
  bool createPosterImageDirectory();
  bool createCrashLogSavingDirectory();
  bool createAdCacheDirectory();
  bool createMediaSubDirectory(const std::string& name);
  bool createImageSubDirectory(const std::string& name);

  bool ifMediaExists(const std::string& name) const;
  bool ifMediaExistsOther(const std::string& name) const;
  // Deletes the task's folder under Documents and under Caches; true when
  // either is gone afterwards. A refused name deletes nothing and gives false.
  bool deleteMediaItem(const std::string& name);
  bool deleteAdMaterial(const std::string& name);
  bool ifAdMaterialExists(const std::string& path) const;
  bool deleteUpgradeFile(const std::string& fileName);   // always the record at upgradeFilePath()

 private:
  KesFilePathManager();
};
