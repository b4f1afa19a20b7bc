// The disk figures that decide whether a new download may start and that the
// download page shows: the free and whole size of the file system holding
// Documents, the space downloaded data takes, the space everything else
// takes, and the space reserved by all download tasks (a task reserves its
// announced size when added and gives it back when deleted). All figures are
// whole MB (bytes shifted right by 20).
//
// Main thread only. Each measurement of the downloaded data runs one query.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class DiskCapacity {
 public:
  // Sizes in bytes of the file system that holds Documents.
  struct FileSystemAttributes {
    uint64_t systemSize = 0;
    uint64_t systemFreeSize = 0;
  };
  using FileSystemAttributesSource = std::function<std::optional<FileSystemAttributes>()>;

  // Class operations; each measures afresh. A file system that cannot be
  // measured reads as 0.
  static std::optional<FileSystemAttributes> fileSystemAttributes();
  static uint64_t freeDiskCapacity();
  static uint64_t wholeDiskCapacity();
  static uint64_t kesPhysicCapacity();
  // Never below 0, even when the recorded downloads exceed the used space.
  static uint64_t capacityOccupiedByOthers();

  static uint64_t megabytes(uint64_t bytes) { return bytes >> 20; }
  // Replaces the measurement of the file system (nullptr: the real one).
  static void setFileSystemAttributesSource(FileSystemAttributesSource source);

  static DiskCapacity& sharedInstance();
  // The program uses sharedInstance(); tests make their own.
  DiskCapacity();

  uint64_t kesLogicalCapacity() const { return kesLogicalCapacity_; }
  // The part of the disk that no task will claim: whole − reserved − others.
  uint64_t freeLogicalCapacity() const;
  void initKesLogicalCapacity(uint64_t megabytes);
  void applyKesLogicalCapacity(uint64_t megabytes);
  void releaseKesLogicalCapacity(uint64_t megabytes);   // down to 0 at least
  void refreshPhysicalCapacityInfo();

 private:
  uint64_t freeDiskCapacity_ = 0;
  uint64_t kesPhysicCapacity_ = 0;
  uint64_t wholeDiskCapacity_ = 0;
  uint64_t capacityOccupiedByOthers_ = 0;
  uint64_t kesLogicalCapacity_ = 0;
};
