// Pictures fetched from servers, kept by their address: in memory (bounded by
// bytes, least recently used dropped first) and on disk in a folder of Caches
// (default Caches/"ImageCache"), one file per address named by the MD5 of the
// address. Holds the encoded bytes as they came; decoding is the viewer's job.
// Thread: any (guarded). The shared cache lives for the process.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace kes {

class ImageCache {
 public:
  static ImageCache& shared();
  ImageCache(std::string folder, size_t memoryLimitBytes);

  // Memory first, then disk (a disk hit is kept in memory too).
  std::optional<std::string> bytesForUrl(const std::string& url);
  std::optional<std::string> memoryBytesForUrl(const std::string& url);
  std::optional<std::string> diskBytesForUrl(const std::string& url) const;
  void store(const std::string& url, const std::string& bytes, bool toDisk = true);
  void remove(const std::string& url);
  void clearMemory();
  void clearDisk();

  std::string diskPathForUrl(const std::string& url) const;
  const std::string& folder() const { return folder_; }
  size_t memoryLimitBytes() const { return limit_; }
  size_t memoryBytesUsed() const;

 private:
  void keepInMemory(const std::string& url, const std::string& bytes);
  void trimMemory();

  std::string folder_;
  size_t limit_;
  mutable std::mutex mutex_;
  std::list<std::pair<std::string, std::string>> lru_;   // most recent first
  std::map<std::string, std::list<std::pair<std::string, std::string>>::iterator> index_;
  size_t used_ = 0;
};

}  // namespace kes
