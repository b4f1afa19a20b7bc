/*
 * Keeps one LocalMedia row per download task, keyed by hash id. Row writes, from a one-column
 * update to a batch insert, pass through writeAll(), which opens or reopens the kept connection,
 * runs the statements and turns an SQLite exception into false. Reads bypass that connection and
 * open a short-lived one, so they see committed rows only. Making the service closes the kept
 * connection, sets up the table and then moves over the rows of an old file, in that order,
 * because the move inserts into that table.
 */
#include "Classes/Download/DBServiceMediaDownload.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include "Classes/Download/MediaDownloadState.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"

namespace {

using Value = DBServiceBase::Value;

// SQLite gives the VARCHAR columns text affinity, so sizes bound as numbers are stored as text,
// and it does not enforce the lengths. IF NOT EXISTS leaves an existing table as it is: a column
// added here does not reach files already made.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS LocalMedia ("
    "hashId VARCHAR(200) PRIMARY KEY NOT NULL, "
    "mediaName VARCHAR NOT NULL, "
    "mediaID VARCHAR NOT NULL, "
    "mediaType VARCHAR, "
    "downloadTsUrl VARCHAR(300), "
    "downloadM3u8Url VARCHAR(300), "
    "downloadState INTEGER NOT NULL, "
    "downTSCount INTEGER, "
    "tsCountForM3u8 INTEGER, "
    "localDirName VARCHAR, "
    "startDownloadTime VARCHAR, "
    "changeStateTime VARCHAR, "
    "mediaSize VARCHAR, "
    "downloadSize VARCHAR, "
    "downloadPercent FLOAT, "
    "m3u8FileName VARCHAR, "
    "imageUrl VARCHAR)";

// The values come from convertToArray() by position, so this column list and that array must keep
// the same order and length.
constexpr const char* kInsert =
    "INSERT INTO LocalMedia (hashId, mediaName, mediaID, mediaType, downloadTsUrl, downloadM3u8Url, "
    "downloadState, downTSCount, tsCountForM3u8, localDirName, startDownloadTime, changeStateTime, "
    "mediaSize, downloadSize, downloadPercent, m3u8FileName, imageUrl) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

constexpr double kBytesPerMegabyte = 1048576.0;

// A missing number is bound as NULL: updates write the record as it is.
Value numberValue(const std::optional<double>& number) { return number ? Value(*number) : Value(); }

Value roundedValue(const std::optional<double>& number) {
  return number ? Value(DownloadTaskBaseInfoEntity::roundedToTwoDecimals(*number)) : Value();
}

}  // namespace

DBServiceMediaDownload& DBServiceMediaDownload::sharedInstance() {
  // A function-local static is made once, under the compiler's own lock.
  static DBServiceMediaDownload* shared = new DBServiceMediaDownload();
  return *shared;
}

// Runs from this constructor rather than the base one, so virtual calls made by init() reach the
// overrides of this class.
DBServiceMediaDownload::DBServiceMediaDownload() { reinitialize(); }

void DBServiceMediaDownload::reinitialize() {
  closeConnection();
  init();
  loadOldTasks();
}

void DBServiceMediaDownload::closeConnection() {
  connection_.reset();
  connectionPath_.clear();
}

bool DBServiceMediaDownload::write(const Statement& statement) { return writeAll({statement}); }

// Answers true only when each statement ran and, for several, COMMIT succeeded. A lone statement
// needs no BEGIN, since SQLite makes it atomic by itself.
bool DBServiceMediaDownload::writeAll(const std::vector<Statement>& statements) {
  bool inTransaction = false;
  try {
    // A file moved or removed under the open connection is opened afresh.
    if (connection_ && (connectionPath_ != dataBaseFilePath() || !kes::FileManager::exists(connectionPath_)))
      connection_.reset();
    if (!connection_) {
      connection_ = std::make_unique<SQLite::Database>(openDataBase());
      connectionPath_ = dataBaseFilePath();
      connection_->exec("PRAGMA journal_mode=WAL");
      // The file remembers WAL mode, but the sync level belongs to the connection and has to be
      // set again on each new one.
      connection_->exec("PRAGMA synchronous=NORMAL");
    }
    // Several statements land together or not at all.
    if (statements.size() > 1) {
      // IMMEDIATE takes the write lock up front, so a busy database fails here and not halfway
      // through the batch. The flag is set only after BEGIN has succeeded, because otherwise the
      // handler would roll back a transaction that never began.
      connection_->exec("BEGIN IMMEDIATE");
      inTransaction = true;
    }
    for (const auto& statement : statements) run(*connection_, statement);
    if (inTransaction) connection_->exec("COMMIT");
    return true;
  } catch (const SQLite::Exception& e) {
    kes::Log::format("LocalMedia write failed: %s", e.what());
    if (inTransaction && connection_) {
      try {
        connection_->exec("ROLLBACK");
      } catch (const SQLite::Exception&) {
        // SQLite may have ended the transaction itself; a new connection starts clean.
        connection_.reset();
      }
    }
    return false;
  }
}

void DBServiceMediaDownload::createTablesIfNotExists() {
  if (!execTableUpdate({kCreateTable, {}})) kes::Log::line("Create LocalMedia Table Failed!");
}

// Rows already present win over old ones, and the first of two old rows with one hash id wins. The
// filter matters because a single primary-key clash would roll back the whole batch: with a
// present and a, b, b in the old file, only one b is inserted.
void DBServiceMediaDownload::loadOldTasks() {
  std::string oldFile = KesFilePathManager::sharedInstance().oldDataBaseFilePath();
  if (!kes::FileManager::exists(oldFile)) return;
  Records present = allTaskRecords();
  Records taken;
  for (const auto& record : queryTaskRecordsInDataBase(oldFile)) {
    bool duplicate = std::any_of(present.begin(), present.end(),
                                 [&](const auto& row) { return row->hashID == record->hashID; }) ||
                     std::any_of(taken.begin(), taken.end(),
                                 [&](const auto& row) { return row->hashID == record->hashID; });
    if (!duplicate) taken.push_back(record);
  }
  // All rows in one go; when that fails the old file stays for the next launch.
  if (addDownloadTasks(taken)) kes::FileManager::remove(oldFile);
}

bool DBServiceMediaDownload::addDownloadTasks(const Records& records) {
  std::vector<Statement> inserts;
  for (const auto& record : records) inserts.push_back({kInsert, record->convertToArray()});
  return inserts.empty() || writeAll(inserts);
}

DBServiceMediaDownload::Records DBServiceMediaDownload::allTaskRecords() {
  return queryTaskRecordsInDataBase(dataBaseFilePath());
}

DBServiceMediaDownload::Records DBServiceMediaDownload::queryTaskRecordsInDataBase(const std::string& path) {
  bool sizesInBytes = path == KesFilePathManager::sharedInstance().oldDataBaseFilePath();
  Records records;
  try {
    // Opening read-only makes a missing file throw instead of being created.
    SQLite::Database db(path, SQLite::OPEN_READONLY, busyTimeoutMs);
    SQLite::Statement query(db, "SELECT * FROM LocalMedia ORDER BY rowid");
    while (query.executeStep()) {
      auto record = std::make_shared<DownloadTaskBaseInfoEntity>();
      record->loadFromDic(rowDictionary(query));
      // 5242880 bytes become 5; the downloaded size is left in its own unit.
      if (sizesInBytes && record->mediaSize) *record->mediaSize /= kBytesPerMegabyte;
      records.push_back(std::move(record));
    }
  } catch (const SQLite::Exception& e) {
    // No file or no table: no rows.
    kes::Log::format("LocalMedia query failed: %s", e.what());
    // Rows read before the failure are dropped too, so no partial list is returned.
    return {};
  }
  return records;
}

bool DBServiceMediaDownload::addDownloadTask(DownloadTaskBaseInfoEntity& record) {
  return write({kInsert, record.convertToArray()});
}

bool DBServiceMediaDownload::deleteTask(const DownloadTaskBaseInfoEntity& record) { return deleteATask(record.hashID); }

// Matching no row is no error to SQLite, so an unknown hash id does not by itself give false; the
// same holds for the updates below.
bool DBServiceMediaDownload::deleteATask(const std::string& hashID) {
  return write({"DELETE FROM LocalMedia WHERE hashId = ?", {hashID}});
}

bool DBServiceMediaDownload::updateDownloadedTsNum(const DownloadTaskBaseInfoEntity& record) {
  return write(
      {"UPDATE LocalMedia SET downTSCount = ? WHERE hashId = ?", {numberValue(record.downloadedTSNum), record.hashID}});
}

bool DBServiceMediaDownload::updateTsNumAccordingM3U8(const DownloadTaskBaseInfoEntity& record) {
  return write({"UPDATE LocalMedia SET tsCountForM3u8 = ? WHERE hashId = ?",
                          {numberValue(record.tsNumAccrodingToM3U8), record.hashID}});
}

bool DBServiceMediaDownload::updateDownloadedSizeAndPercent(const DownloadTaskBaseInfoEntity& record) {
  return write({"UPDATE LocalMedia SET downloadSize = ?, downloadPercent = ? WHERE hashId = ?",
                          {roundedValue(record.downloadedSize), roundedValue(record.downloadedPercents), record.hashID}});
}

bool DBServiceMediaDownload::updateDownloadedTsNumSizeAndPercent(const DownloadTaskBaseInfoEntity& record) {
  return write({"UPDATE LocalMedia SET downTSCount = ?, downloadSize = ?, downloadPercent = ? WHERE hashId = ?",
                {numberValue(record.downloadedTSNum), roundedValue(record.downloadedSize),
                 roundedValue(record.downloadedPercents), record.hashID}});
}

// downloadState is NOT NULL in the table, so a record without a state makes the whole statement
// fail and leaves the size and fraction unwritten as well.
bool DBServiceMediaDownload::updateTaskCompletion(const DownloadTaskBaseInfoEntity& record) {
  return write({"UPDATE LocalMedia SET downloadState = ?, changeStateTime = ?, downloadSize = ?, downloadPercent = ? "
                "WHERE hashId = ?",
                {numberValue(record.downloadState), record.timeWhenStateChanges, roundedValue(record.downloadedSize),
                 roundedValue(record.downloadedPercents), record.hashID}});
}

bool DBServiceMediaDownload::updateTaskStateAndChangeTime(const DownloadTaskBaseInfoEntity& record) {
  return write({"UPDATE LocalMedia SET downloadState = ?, changeStateTime = ? WHERE hashId = ?",
                          {numberValue(record.downloadState), record.timeWhenStateChanges, record.hashID}});
}

int DBServiceMediaDownload::queryActiveDlTaskNum() {
  try {
    SQLite::Database db = openDataBase();
    SQLite::Statement query(db, "SELECT count(*) FROM LocalMedia WHERE downloadState <> ?");
    query.bind(1, static_cast<int>(MediaDownloadStateComplete));
    return query.executeStep() ? query.getColumn(0).getInt() : 0;
  } catch (const SQLite::Exception& e) {
    kes::Log::format("LocalMedia count failed: %s", e.what());
    return 0;
  }
}

uint64_t DBServiceMediaDownload::downloadedSize() {
  try {
    SQLite::Database db = openDataBase();
    // The column holds the sizes as text; sum() reads them as numbers.
    SQLite::Statement query(db, "SELECT total(downloadSize) FROM LocalMedia");
    if (!query.executeStep()) return 0;
    // total() gives 0.0 for an empty table, where sum() would give NULL.
    double bytes = query.getColumn(0).getDouble();
    // Written as a negation so that NaN is caught along with zero and negative totals.
    if (!(bytes > 0)) return 0;
    // The largest uint64_t rounds up to 2^64 as a double, so the >= below catches each total that
    // does not fit; casting such a value would be undefined.
    constexpr double kLargest = static_cast<double>(std::numeric_limits<uint64_t>::max());
    return bytes >= kLargest ? std::numeric_limits<uint64_t>::max() : static_cast<uint64_t>(bytes);
  } catch (const SQLite::Exception& e) {
    kes::Log::format("LocalMedia size sum failed: %s", e.what());
    return 0;
  }
}
