/*
 * Keeps byte strings by address in a memory list backed by files. A lookup tries the list and then
 * the disk, and a disk hit is put into the list. lru_ owns the entries, index_ points into it and
 * used_ is the sum of the entries' byte sizes, so the three must change together under mutex_.
 * keepInMemory() and trimMemory() take no lock themselves and rely on the caller holding it, while
 * file access happens outside it.
 */
#include "Platform/Net/ImageCache.h"

#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/Crypto.h"
#include "Platform/Foundation/FileManager.h"

namespace kes {

ImageCache& ImageCache::shared() {
  // 32 MB of encoded pictures: a few screens' worth of posters and stills.
  static ImageCache* cache = new ImageCache(FileManager::join(AppFolders::caches(), "ImageCache"), 32u << 20);
  return *cache;
}

ImageCache::ImageCache(std::string folder, size_t memoryLimitBytes)
    : folder_(std::move(folder)), limit_(memoryLimitBytes) {}

std::string ImageCache::diskPathForUrl(const std::string& url) const {
  return FileManager::join(folder_, Crypto::md5Hex(url));
}

std::optional<std::string> ImageCache::memoryBytesForUrl(const std::string& url) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = index_.find(url);
  if (it == index_.end()) return std::nullopt;
  // splice relinks the node without copying it, and the iterators in index_ stay valid.
  lru_.splice(lru_.begin(), lru_, it->second);
  return it->second->second;
}

std::optional<std::string> ImageCache::diskBytesForUrl(const std::string& url) const {
  return FileManager::readFile(diskPathForUrl(url));
}

std::optional<std::string> ImageCache::bytesForUrl(const std::string& url) {
  if (auto bytes = memoryBytesForUrl(url)) return bytes;
  auto bytes = diskBytesForUrl(url);
  if (bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    keepInMemory(url, *bytes);
  }
  return bytes;
}

void ImageCache::store(const std::string& url, const std::string& bytes, bool toDisk) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    keepInMemory(url, bytes);
  }
  if (toDisk) {
    // Done on each store because clearDisk() targets the folder itself.
    FileManager::createDirectories(folder_);
    FileManager::writeFileAtomically(diskPathForUrl(url), bytes);
  }
}

void ImageCache::remove(const std::string& url) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = index_.find(url);
    if (it != index_.end()) {
      // The size must be read before erase, which invalidates the iterator.
      used_ -= it->second->second.size();
      lru_.erase(it->second);
      index_.erase(it);
    }
  }
  FileManager::remove(diskPathForUrl(url));
}

void ImageCache::clearMemory() {
  std::lock_guard<std::mutex> lock(mutex_);
  lru_.clear();
  index_.clear();
  used_ = 0;
}

void ImageCache::clearDisk() { FileManager::remove(folder_); }

size_t ImageCache::memoryBytesUsed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return used_;
}

// Under the lock.
void ImageCache::keepInMemory(const std::string& url, const std::string& bytes) {
  auto it = index_.find(url);
  if (it != index_.end()) {
    used_ -= it->second->second.size();
    lru_.erase(it->second);
    index_.erase(it);
  }
  // Checked after the old entry is gone, so an oversized replacement does not leave outdated bytes
  // in memory.
  if (bytes.size() > limit_) return;   // would push out everything else
  lru_.emplace_front(url, bytes);
  index_[url] = lru_.begin();
  used_ += bytes.size();
  trimMemory();
}

void ImageCache::trimMemory() {
  // With a limit of 100, adding 30 to 90 gives 120, and entries go from the back until at most 100
  // remain. The new entry is at the front and fits by itself, so it stays.
  while (used_ > limit_ && !lru_.empty()) {
    used_ -= lru_.back().second.size();
    // Must precede pop_back, since the key is read from the node being dropped.
    index_.erase(lru_.back().first);
    lru_.pop_back();
  }
}

}  // namespace kes
