/*
 * Checks how download tasks are written to and read back from the LocalMedia table. Records built
 * by fullRecord go in through the service and are then compared twice over: as quoted column
 * values taken from the database file, and as the entities that allTaskRecords returns. Several
 * tests prepare an older database file with raw SQL before calling openService, because opening is
 * the moment when its rows are taken over and the file is deleted. The last test puts a folder
 * where the file belongs and expects the calls to report failure.
 */
#include "Classes/Download/DBServiceMediaDownload.h"

#include <algorithm>
#include <functional>
#include <fstream>

#include <SQLiteCpp/Database.h>

#include "Classes/Download/MediaDownloadState.h"
#include "Classes/Download/MediaDownloadTaskInfo.h"
#include "DownloadStoreTestSupport.h"
#include "Platform/Foundation/Log.h"

namespace {

using Row = std::vector<std::string>;

// Apart from localDirName, which repeats hashID, the values differ from one another, so two
// swapped columns show up in a comparison. The sizes have more decimals than are stored:
// 1234567.891 must come back as 1234567.89 and 0.3333 as 0.33.
DownloadTaskBaseInfoEntity fullRecord(const std::string& hashId) {
  DownloadTaskBaseInfoEntity r;
  r.hashID = hashId;
  r.mediaName = "Show 第3集";
  r.mediaID = "m-42";
  r.mediaType = "tv";
  r.downloadTsURL = "http://media.example/ep3/";
  r.downloadM3U8URL = "http://media.example/ep3/index.m3u8";
  r.downloadState = 3;
  r.downloadedTSNum = 5;
  r.tsNumAccrodingToM3U8 = 120;
  r.localDirName = hashId;
  r.timeWhenDownloadStart = "2024-03-01 10:00:00";
  r.timeWhenStateChanges = "2024-03-01 10:05:00";
  r.mediaSize = 250.5;
  r.downloadedSize = 1234567.891;
  r.downloadedPercents = 0.3333;
  r.m3u8FileName = "index.m3u8";
  r.imageURL = "http://img.example/p.jpg";
  return r;
}

// The quoted columns of fullRecord(hashId) as stored.
Row storedFullRecord(const std::string& hashId) {
  // Both sizes carry quotes because they are stored as text, while the fraction is a plain number.
  // The position in this list matters, since the update test addresses columns by index from 0: 6
  // is the state, 7 and 8 the two counts, 11 the time of the last change, 13 the downloaded size
  // and 14 the fraction.
  return {"'" + hashId + "'", "'Show 第3集'", "'m-42'", "'tv'", "'http://media.example/ep3/'",
          "'http://media.example/ep3/index.m3u8'", "3", "5", "120", "'" + hashId + "'",
          "'2024-03-01 10:00:00'", "'2024-03-01 10:05:00'", "'250.5'", "'1234567.89'", "0.33",
          "'index.m3u8'", "'http://img.example/p.jpg'"};
}

// The statements run in the given order, so the one that creates the table has to come first. The
// connection is closed when the function returns, which leaves the file free for the service to
// open and delete.
void makeOldFile(const std::string& path, const std::vector<std::string>& statements) {
  SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  for (const auto& sql : statements) db.exec(sql);
}

// Only hashId, mediaName, mediaID and downloadState are NOT NULL here. The takeover tests use this
// to insert rows with the other columns left null.
const char* kOldTable =
    "CREATE TABLE LocalMedia (hashId VARCHAR(200) PRIMARY KEY NOT NULL, mediaName VARCHAR NOT NULL, "
    "mediaID VARCHAR NOT NULL, mediaType VARCHAR, downloadTsUrl VARCHAR(300), downloadM3u8Url VARCHAR(300), "
    "downloadState INTEGER NOT NULL, downTSCount INTEGER, tsCountForM3u8 INTEGER, localDirName VARCHAR, "
    "startDownloadTime VARCHAR, changeStateTime VARCHAR, mediaSize VARCHAR, downloadSize VARCHAR, "
    "downloadPercent FLOAT, m3u8FileName VARCHAR, imageUrl VARCHAR)";

}  // namespace

using DBServiceMediaDownloadTest = DownloadStoreTest;

TEST_F(DBServiceMediaDownloadTest, StoresEveryColumnInOrderWithSizesRoundedToTwoDecimals) {
  auto& service = openService();
  auto record = fullRecord("h1");
  ASSERT_TRUE(service.addDownloadTask(record));
  // The row is read from the file and not through the service, so a mistake made alike in writing
  // and reading cannot cancel itself out.
  EXPECT_EQ(quotedRow(dataBaseFile(), "h1"), storedFullRecord("h1"));

  auto loaded = service.allTaskRecords();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0]->mediaSize, 250.5);   // text column read back as a number
  // Rounding takes place before storing, so the third decimal of 1234567.891 is lost for good.
  EXPECT_EQ(loaded[0]->downloadedSize, 1234567.89);
  EXPECT_EQ(loaded[0]->downloadedPercents, 0.33);
  EXPECT_EQ(loaded[0]->downloadState, 3.0);
}

TEST_F(DBServiceMediaDownloadTest, MissingTextsAreStoredAsUnknownAndMissingNumbersAsZero) {
  auto& service = openService();
  // Only the key and the name are set, which leaves the other columns to the defaults applied on
  // storing.
  DownloadTaskBaseInfoEntity sparse;
  sparse.hashID = "sparse";
  sparse.mediaName = "Film";
  ASSERT_TRUE(service.addDownloadTask(sparse));
  // The defaults follow the kind of column: the counts become the integer 0, the two sizes the
  // text '0.0' and the fraction the number 0.0.
  EXPECT_EQ(quotedRow(dataBaseFile(), "sparse"),
            (Row{"'sparse'", "'Film'", "'Unknown'", "'Unknown'", "'Unknown'", "'Unknown'", "0", "0", "0",
                 "'Unknown'", "'Unknown'", "'Unknown'", "'0.0'", "'0.0'", "0.0", "'Unknown'", "'Unknown'"}));
  auto loaded = service.allTaskRecords();
  ASSERT_EQ(loaded.size(), 1u);
  // The placeholder is not turned back into an empty text on reading, so a caller sees the word
  // itself.
  EXPECT_EQ(loaded[0]->imageURL, "Unknown");
  EXPECT_EQ(loaded[0]->downloadedSize, 0.0);
}

TEST_F(DBServiceMediaDownloadTest, AfterARestartATaskKeepsItsStoredNameButNotItsEpisodeName) {
  auto& service = openService();
  auto first = MediaDownloadTaskInfo::createFromBaseInfoEntity(fullRecord("ep3"));
  // The stored row has no column for taskID, so this value lives only in the object in memory.
  first->taskID = "第3集";
  auto second = MediaDownloadTaskInfo::createFromBaseInfoEntity(fullRecord("ep1"));
  ASSERT_TRUE(service.addDownloadTask(*first->baseInfoEntity()));
  // ep3 goes in before ep1, so sorting by key would give the opposite order and be noticed below.
  ASSERT_TRUE(service.addDownloadTask(*second->baseInfoEntity()));

  auto loaded = service.allTaskRecords();
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[1]->hashID, "ep1");   // insertion order, not key order
  auto restored = MediaDownloadTaskInfo::createFromBaseInfoEntity(*loaded[0]);
  EXPECT_EQ(restored->hashID, "ep3");
  EXPECT_EQ(restored->mediaName, "Show 第3集");
  EXPECT_EQ(restored->taskID, "");
  EXPECT_EQ(restored->mediaType, "tv");
  EXPECT_EQ(restored->M3U8FileName, "index.m3u8");
  EXPECT_EQ(restored->downloadTsURL, "http://media.example/ep3/");
  // The stored state is the number 3, which has to come back as the waiting state.
  EXPECT_EQ(restored->downloadState.load(), MediaDownloadStateWaiting);
  EXPECT_EQ(restored->downloadedTSNum, 5);
  EXPECT_EQ(restored->tsNumAccrodingToM3U8, 120);
  EXPECT_DOUBLE_EQ(restored->mediaSize, 250.5);
  EXPECT_DOUBLE_EQ(restored->downloadedSize, 1234567.89);
  EXPECT_DOUBLE_EQ(restored->downloadedPercents, 0.33);
  EXPECT_TRUE(restored->tsNeededFileNameList.empty());
  EXPECT_EQ(restored->speedDiscription(), "0B/S");
}

TEST_F(DBServiceMediaDownloadTest, ADuplicateHashIdIsRefusedAndTheStoredRowKept) {
  auto& service = openService();
  auto record = fullRecord("same");
  ASSERT_TRUE(service.addDownloadTask(record));
  auto again = fullRecord("same");
  // A changed name makes an overwrite visible: had the second insert replaced the row, the
  // comparison would find 'Other'.
  again.mediaName = "Other";
  EXPECT_FALSE(service.addDownloadTask(again));
  EXPECT_EQ(quotedRow(dataBaseFile(), "same"), storedFullRecord("same"));
}

TEST_F(DBServiceMediaDownloadTest, EachUpdateWritesOnlyItsOwnColumnsOfItsOwnRow) {
  struct Case {
    const char* name;
    std::function<bool(DBServiceMediaDownload&, const DownloadTaskBaseInfoEntity&)> update;
    std::vector<std::pair<size_t, std::string>> changed;   // column index, quoted value
  };
  // Each entry pairs one update method with the columns it may touch; the loop treats a change in
  // another column as an error.
  const Case cases[] = {
      {"ts count", [](auto& s, const auto& r) { return s.updateDownloadedTsNum(r); }, {{7, "9"}}},
      {"playlist count", [](auto& s, const auto& r) { return s.updateTsNumAccordingM3U8(r); }, {{8, "300"}}},
      {"size and fraction", [](auto& s, const auto& r) { return s.updateDownloadedSizeAndPercent(r); },
       {{13, "'2048.13'"}, {14, "0.67"}}},
      {"state and time", [](auto& s, const auto& r) { return s.updateTaskStateAndChangeTime(r); },
       {{6, "4"}, {11, "'2024-03-02 08:00:00'"}}},
  };
  auto& service = openService();
  auto bystander = fullRecord("bystander");
  ASSERT_TRUE(service.addDownloadTask(bystander));
  for (const auto& c : cases) {
    auto record = fullRecord("target");
    ASSERT_TRUE(service.addDownloadTask(record)) << c.name;
    // The record gets new values for the fields of all four updates and for the name as well,
    // though each case calls just one method. A method that writes too much therefore stores a
    // value that the expected row does not have.
    record.downloadedTSNum = 9;
    record.tsNumAccrodingToM3U8 = 300;
    // 2048.125 is exact in binary and lies midway between 2048.12 and 2048.13. The expected
    // '2048.13' settles that such a tie goes up; rounding ties to even would give 2048.12.
    record.downloadedSize = 2048.125;
    record.downloadedPercents = 0.666;
    record.downloadState = 4;
    record.timeWhenStateChanges = "2024-03-02 08:00:00";
    record.mediaName = "not written by updates";
    EXPECT_TRUE(c.update(service, record)) << c.name;

    Row expected = storedFullRecord("target");
    for (const auto& [column, value] : c.changed) expected[column] = value;
    EXPECT_EQ(quotedRow(dataBaseFile(), "target"), expected) << c.name;
    EXPECT_EQ(quotedRow(dataBaseFile(), "bystander"), storedFullRecord("bystander")) << c.name;
    // The next case adds the same key again, and a duplicate would be refused, so the row must go
    // first.
    ASSERT_TRUE(service.deleteTask(record)) << c.name;
    EXPECT_TRUE(quotedRow(dataBaseFile(), "target").empty()) << c.name;
  }
}

TEST_F(DBServiceMediaDownloadTest, CountsUnfinishedTasksAndSumsDownloadedBytes) {
  auto& service = openService();
  // Asked before a row exists: an empty table has to count and sum as 0.
  EXPECT_EQ(service.queryActiveDlTaskNum(), 0);
  EXPECT_EQ(service.downloadedSize(), 0u);
  // The values add up to 3001048588.75, and the expected total drops the fraction. The sum is also
  // beyond 2147483647, so it would not fit in a signed 32-bit integer.
  const double sizes[] = {1048576.25, 2.5, 0, 10, 3000000000.0};
  for (int state = 1; state <= 5; ++state) {
    auto record = fullRecord("s" + std::to_string(state));
    record.downloadState = state;
    record.downloadedSize = sizes[state - 1];
    ASSERT_TRUE(service.addDownloadTask(record));
  }
  EXPECT_EQ(service.queryActiveDlTaskNum(), 4);   // all but the complete one
  EXPECT_EQ(service.downloadedSize(), 3001048588u);
}

TEST_F(DBServiceMediaDownloadTest, TakesOverTheOldFilesRowsInMegabytesAndDeletesIt) {
  {
    auto& service = openService();
    // This row must be stored before the old file is made, so that the takeover meets a key that
    // is already in use.
    auto kept = fullRecord("dup");
    ASSERT_TRUE(service.addDownloadTask(kept));
  }
  // The old sizes are in bytes: 104857600 / 1048576 gives the 100.0 expected for old1. The row
  // old2 has no size at all and must arrive as 0.0, and the media type left null in old1 becomes
  // "Unknown".
  makeOldFile(oldDataBaseFile(),
              {kOldTable,
               "INSERT INTO LocalMedia (hashId, mediaName, mediaID, downloadState, mediaSize) "
               "VALUES ('old1', 'Old film', 'm1', 4, '104857600')",
               "INSERT INTO LocalMedia (hashId, mediaName, mediaID, downloadState, mediaSize) "
               "VALUES ('dup', 'Older copy', 'm2', 2, '1048576')",
               "INSERT INTO LocalMedia (hashId, mediaName, mediaID, downloadState) VALUES ('old2', 'No size', 'm3', 2)"});

  auto& service = openService();
  EXPECT_FALSE(std::filesystem::exists(oldDataBaseFile()));
  auto records = service.allTaskRecords();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]->hashID, "dup");
  EXPECT_EQ(records[0]->mediaName, "Show 第3集");   // the current row wins
  EXPECT_EQ(records[1]->hashID, "old1");
  EXPECT_EQ(records[1]->mediaSize, 100.0);
  EXPECT_EQ(records[1]->mediaType, "Unknown");
  EXPECT_EQ(records[2]->hashID, "old2");
  EXPECT_EQ(records[2]->mediaSize, 0.0);

  openService();   // made again: nothing more to take over
  EXPECT_EQ(service.allTaskRecords().size(), 3u);
}

// A row that cannot be taken over keeps the old file for the next launch.
TEST_F(DBServiceMediaDownloadTest, TheOldFileStaysUntilEveryRowIsTakenOver) {
  // The first opening creates the table that the trigger below is attached to. The path is kept as
  // a copy for the two direct connections.
  const std::string current = openService().dataBaseFilePath();
  {
    SQLite::Database db(current, SQLite::OPEN_READWRITE, 5000);
    // The trigger makes the insert of one particular key fail inside the database, which imitates
    // a row that cannot be stored. The 5000 given on opening is the time in milliseconds to wait
    // for a lock held by another connection.
    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON LocalMedia WHEN NEW.hashId = 'bad' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  // The good row stands before the bad one, so a takeover that saved row by row could leave 'ok'
  // behind and the count below would be 1 instead of 0.
  makeOldFile(oldDataBaseFile(),
              {kOldTable,
               "INSERT INTO LocalMedia (hashId, mediaName, mediaID, downloadState) VALUES ('ok', 'A', 'm1', 4)",
               "INSERT INTO LocalMedia (hashId, mediaName, mediaID, downloadState) VALUES ('bad', 'B', 'm2', 4)"});
  auto& service = openService();
  EXPECT_TRUE(std::filesystem::exists(oldDataBaseFile()));
  ASSERT_EQ(service.allTaskRecords().size(), 0u) << "the rows are taken over together or not at all";

  {
    SQLite::Database db(current, SQLite::OPEN_READWRITE, 5000);
    db.exec("DROP TRIGGER refuse");
  }
  openService();   // the next launch takes them all
  EXPECT_FALSE(std::filesystem::exists(oldDataBaseFile()));
  EXPECT_EQ(service.allTaskRecords().size(), 2u);
}

TEST_F(DBServiceMediaDownloadTest, AnOldFileWithoutTheTableAddsNothingAndIsDeleted) {
  // This is a valid database without LocalMedia. Unlike a refused row it holds nothing that could
  // be lost, so the file need not be kept.
  makeOldFile(oldDataBaseFile(), {"CREATE TABLE Something (x)"});
  auto& service = openService();
  EXPECT_FALSE(std::filesystem::exists(oldDataBaseFile()));
  EXPECT_TRUE(service.allTaskRecords().empty());
}

TEST_F(DBServiceMediaDownloadTest, WithoutAUsableFileEveryOperationFails) {
  // SQLite cannot open a folder as a database, so this makes the opening fail without touching
  // permissions.
  std::filesystem::create_directories(dataBaseFile());   // a folder where the file belongs
  std::vector<std::string> lines;
  // The sink refers to the local `lines`, so the previous one is put back right after the opening,
  // before `lines` goes out of scope.
  auto previous = kes::Log::setSink([&](const std::string& line) { lines.push_back(line); });
  auto& service = openService();
  kes::Log::setSink(previous);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Create LocalMedia Table Failed!"), lines.end());

  auto record = fullRecord("h");
  // Writes report the failure as false, but the reading calls answer with an empty list or 0, just
  // as they do for an empty table.
  EXPECT_FALSE(service.addDownloadTask(record));
  EXPECT_FALSE(service.updateTaskStateAndChangeTime(record));
  EXPECT_FALSE(service.deleteTask(record));
  EXPECT_TRUE(service.allTaskRecords().empty());
  EXPECT_EQ(service.queryActiveDlTaskNum(), 0);
  EXPECT_EQ(service.downloadedSize(), 0u);
}
