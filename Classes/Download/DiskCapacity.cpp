/*
 * Splits the disk, in megabytes, into this program's downloads, free space and what others occupy,
 * and keeps a running reservation for downloads beside them. The file system supplies the whole
 * and the free part, the LocalMedia table the downloaded part, and the others' share is what
 * remains. The shared object caches these figures; reserving or releasing space refreshes them,
 * while setting the initial reservation does not.
 */
#include "Classes/Download/DiskCapacity.h"

#include <limits>

#include "Classes/Download/DBServiceMediaDownload.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/FileManager.h"

namespace {

DiskCapacity::FileSystemAttributesSource& source() {
  static DiskCapacity::FileSystemAttributesSource replaced;
  return replaced;
}

std::optional<DiskCapacity::FileSystemAttributes> measureDocumentsFileSystem() {
  std::string documents = KesFilePathManager::sharedInstance().rootDirectory();
  auto total = kes::FileManager::totalSpace(documents);
  auto free = kes::FileManager::freeSpace(documents);
  if (!total || !free) return std::nullopt;
  return DiskCapacity::FileSystemAttributes{*total, *free};
}

uint64_t saturatingAdd(uint64_t a, uint64_t b) {
  return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

}  // namespace

// An empty source means the real file system is measured, so setting an empty function undoes a
// replacement.
std::optional<DiskCapacity::FileSystemAttributes> DiskCapacity::fileSystemAttributes() {
  const FileSystemAttributesSource replaced = source();   // a copy: the source may replace itself
  return replaced ? replaced() : measureDocumentsFileSystem();
}

void DiskCapacity::setFileSystemAttributesSource(FileSystemAttributesSource replacement) {
  source() = std::move(replacement);
}

uint64_t DiskCapacity::freeDiskCapacity() {
  auto attributes = fileSystemAttributes();
  return attributes ? megabytes(attributes->systemFreeSize) : 0;
}

uint64_t DiskCapacity::wholeDiskCapacity() {
  auto attributes = fileSystemAttributes();
  return attributes ? megabytes(attributes->systemSize) : 0;
}

uint64_t DiskCapacity::kesPhysicCapacity() { return megabytes(DBServiceMediaDownload::sharedInstance().downloadedSize()); }

// With 1000 whole, 300 free and 200 downloaded, the others hold 500; parts that add up to more
// than the whole give 0 instead of wrapping.
uint64_t DiskCapacity::capacityOccupiedByOthers() {
  uint64_t taken = saturatingAdd(freeDiskCapacity(), kesPhysicCapacity());
  uint64_t whole = wholeDiskCapacity();
  return whole > taken ? whole - taken : 0;
}

DiskCapacity& DiskCapacity::sharedInstance() {
  // A function-local static is made once, under the compiler's own lock.
  static DiskCapacity* shared = new DiskCapacity();
  return *shared;
}

DiskCapacity::DiskCapacity() {
  kesPhysicCapacity_ = kesPhysicCapacity();
  freeDiskCapacity_ = freeDiskCapacity();
  wholeDiskCapacity_ = wholeDiskCapacity();
  capacityOccupiedByOthers_ = capacityOccupiedByOthers();
}

// Continuing that example, 350 reserved leaves 1000 - 350 - 500 = 150. The whole is measured on
// each call, while the others' share is the one last refreshed.
uint64_t DiskCapacity::freeLogicalCapacity() const {
  uint64_t whole = wholeDiskCapacity();
  // Compared without adding, so a huge reservation cannot wrap round.
  if (whole < kesLogicalCapacity_ || whole - kesLogicalCapacity_ < capacityOccupiedByOthers_) return 0;
  return whole - kesLogicalCapacity_ - capacityOccupiedByOthers_;
}

void DiskCapacity::initKesLogicalCapacity(uint64_t megabytes) { kesLogicalCapacity_ = megabytes; }

void DiskCapacity::applyKesLogicalCapacity(uint64_t megabytes) {
  kesLogicalCapacity_ = saturatingAdd(kesLogicalCapacity_, megabytes);
  refreshPhysicalCapacityInfo();
}

// Releasing more than is reserved stops at 0.
void DiskCapacity::releaseKesLogicalCapacity(uint64_t megabytes) {
  kesLogicalCapacity_ = megabytes > kesLogicalCapacity_ ? 0 : kesLogicalCapacity_ - megabytes;
  refreshPhysicalCapacityInfo();
}

// wholeDiskCapacity_ is not refreshed here and keeps the value the constructor measured.
void DiskCapacity::refreshPhysicalCapacityInfo() {
  kesPhysicCapacity_ = kesPhysicCapacity();
  freeDiskCapacity_ = freeDiskCapacity();
  capacityOccupiedByOthers_ = capacityOccupiedByOthers();
}
