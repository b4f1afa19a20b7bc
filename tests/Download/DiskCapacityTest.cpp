/*
 * Checks the disk arithmetic, which works in whole megabytes: the free logical capacity is the
 * whole disk less the reservations and less what other programs occupy. The fixture supplies the
 * disk figures from its own members, while the downloaded bytes come from rows stored through the
 * service. The share of the others is remembered and measured again by apply and release, so the
 * order of setDisk and those calls decides the result.
 */
#include "Classes/Download/DiskCapacity.h"

#include <limits>

#include "DownloadStoreTestSupport.h"

namespace {
constexpr uint64_t MB = 1048576;
}  // namespace

// A disk whose figures the test sets; downloaded data comes from real rows.
class DiskCapacityTest : public DownloadStoreTest {
 protected:
  void SetUp() override {
    DownloadStoreTest::SetUp();
    service_ = &openService();
    // The lambda reads the members at each call, so setDisk and measurable_ take effect without
    // installing it again.
    DiskCapacity::setFileSystemAttributesSource([this]() -> std::optional<DiskCapacity::FileSystemAttributes> {
      if (!measurable_) return std::nullopt;
      return disk_;
    });
  }
  void TearDown() override {
    // The installed lambda holds `this`, so it has to be removed before the fixture is destroyed.
    // A null source brings back the real measurement.
    DiskCapacity::setFileSystemAttributesSource(nullptr);
    DownloadStoreTest::TearDown();
  }

  void setDisk(uint64_t wholeBytes, uint64_t freeBytes) { disk_ = {wholeBytes, freeBytes}; }
  void addDownloaded(const std::string& hashId, double bytes) {
    DownloadTaskBaseInfoEntity record;
    record.hashID = hashId;
    record.downloadedSize = bytes;
    // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
    ASSERT_TRUE(service_->addDownloadTask(record));
  }

  DBServiceMediaDownload* service_ = nullptr;
  DiskCapacity::FileSystemAttributes disk_;
  bool measurable_ = true;
};

TEST_F(DiskCapacityTest, ByteFiguresBecomeWholeMegabytesRoundedDown) {
  struct Case { uint64_t bytes; uint64_t megabytes; };
  const Case cases[] = {{0, 0}, {MB - 1, 0}, {MB, 1}, {3 * MB + 5, 3}};
  for (const auto& c : cases) {
    setDisk(c.bytes, c.bytes);
    EXPECT_EQ(DiskCapacity::wholeDiskCapacity(), c.megabytes) << c.bytes;
    EXPECT_EQ(DiskCapacity::freeDiskCapacity(), c.megabytes) << c.bytes;
  }
  addDownloaded("a", MB - 1);
  EXPECT_EQ(DiskCapacity::kesPhysicCapacity(), 0u);
  // Bytes are summed before they are rounded: MB - 1 alone gives 0, and a single byte in a second
  // row completes the megabyte.
  addDownloaded("b", 1);
  EXPECT_EQ(DiskCapacity::kesPhysicCapacity(), 1u);
}

TEST_F(DiskCapacityTest, FreeLogicalCapacityIsTheDiskLessReservationsLessOthers) {
  setDisk(1000 * MB, 600 * MB);
  addDownloaded("a", 100 * MB);   // others: 1000 - 600 - 100 = 300
  DiskCapacity capacity;
  EXPECT_EQ(capacity.kesLogicalCapacity(), 0u);
  capacity.initKesLogicalCapacity(200);
  // 1000 - 200 reserved - 300 for others = 500.
  EXPECT_EQ(capacity.freeLogicalCapacity(), 500u);
  capacity.applyKesLogicalCapacity(100);
  EXPECT_EQ(capacity.kesLogicalCapacity(), 300u);
  EXPECT_EQ(capacity.freeLogicalCapacity(), 400u);
  capacity.releaseKesLogicalCapacity(1000);
  EXPECT_EQ(capacity.kesLogicalCapacity(), 0u);   // not wrapped round
  EXPECT_EQ(capacity.freeLogicalCapacity(), 700u);
}

TEST_F(DiskCapacityTest, AReservationBeyondTheDiskLeavesNothingFree) {
  setDisk(1000 * MB, 600 * MB);
  DiskCapacity capacity;   // others: 400
  // With 400 taken by others, 601 is the first reservation that exceeds 1000. With the largest
  // value a plain addition would wrap: adding 400 gives 399, and 601 would seem free.
  const uint64_t reservations[] = {601, std::numeric_limits<uint64_t>::max()};
  for (uint64_t reserved : reservations) {
    capacity.initKesLogicalCapacity(reserved);
    EXPECT_EQ(capacity.freeLogicalCapacity(), 0u) << reserved;
  }
  capacity.initKesLogicalCapacity(600);
  EXPECT_EQ(capacity.freeLogicalCapacity(), 0u);
  // 600 plus the maximum has to stop at the maximum instead of wrapping to 599.
  capacity.applyKesLogicalCapacity(std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(capacity.kesLogicalCapacity(), std::numeric_limits<uint64_t>::max());
}

TEST_F(DiskCapacityTest, OthersUseOfTheDiskCountsOnlyFromTheNextAddOrDelete) {
  setDisk(1000 * MB, 600 * MB);
  DiskCapacity capacity;
  capacity.initKesLogicalCapacity(100);
  EXPECT_EQ(capacity.freeLogicalCapacity(), 500u);
  setDisk(1000 * MB, 400 * MB);   // another program filled 200 MB
  EXPECT_EQ(capacity.freeLogicalCapacity(), 500u);
  // Applying 0 leaves the reservation at 100 but measures the others again: 1000 - 400 = 600, so
  // 1000 - 100 - 600 = 300 remain.
  capacity.applyKesLogicalCapacity(0);
  EXPECT_EQ(capacity.freeLogicalCapacity(), 300u);
  setDisk(1000 * MB, 500 * MB);
  capacity.releaseKesLogicalCapacity(0);
  EXPECT_EQ(capacity.freeLogicalCapacity(), 400u);
}

TEST_F(DiskCapacityTest, OthersNeverGoBelowZero) {
  setDisk(1000 * MB, 800 * MB);
  addDownloaded("a", 500 * MB);   // more than the disk's used space
  // 1000 - 800 - 500 would be -300, which an unsigned result cannot hold, so it stops at 0.
  EXPECT_EQ(DiskCapacity::capacityOccupiedByOthers(), 0u);
  DiskCapacity capacity;
  EXPECT_EQ(capacity.freeLogicalCapacity(), 1000u);
}

TEST_F(DiskCapacityTest, AnUnmeasurableDiskHasNoRoom) {
  measurable_ = false;
  DiskCapacity capacity;
  EXPECT_EQ(DiskCapacity::freeDiskCapacity(), 0u);
  EXPECT_EQ(DiskCapacity::wholeDiskCapacity(), 0u);
  EXPECT_EQ(capacity.freeLogicalCapacity(), 0u);
}

TEST_F(DiskCapacityTest, MeasuresTheFileSystemOfDocuments) {
  DiskCapacity::setFileSystemAttributesSource(nullptr);
  EXPECT_GT(DiskCapacity::wholeDiskCapacity(), 0u);
  EXPECT_LE(DiskCapacity::freeDiskCapacity(), DiskCapacity::wholeDiskCapacity());
}
