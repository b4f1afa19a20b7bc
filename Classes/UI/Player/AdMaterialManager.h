// The ad-material cache: which material files are still to be fetched, and
// the fetch that runs while the application is in the background.
#pragma once

#include <string>
#include <vector>

class AdMaterialManager {
 public:
  static AdMaterialManager& sharedInstance();

  bool adDownloadingTaskExists() const;   // files still to fetch
  void startDownloadThread();
  void stopDownload();                    // pauses a running fetch
  bool isDownloading() const { return downloading_; }

  // The material files still to fetch, as the material list left them.
  void setPendingMaterials(std::vector<std::string> names) { pending_ = std::move(names); }

 private:
  AdMaterialManager() = default;
  std::vector<std::string> pending_;
  bool downloading_ = false;
};
