// The download-task table LocalMedia in the program's one database file, and
// the one-time take-over of the rows of the previous version's file.
// Writes go through one connection kept open, in write-ahead-log mode with
// normal syncing: a segment's progress write costs no new connection, journal
// file or sync, and a process killed at any point still leaves every
// committed row. Queries open their own connection. Writes that belong
// together go in one statement or one transaction, so a kill never leaves half
// of them. A failed statement answers false (or an empty list, or 0) and is
// not retried.
// Main thread only: every caller (the download manager, its task units, the
// disk figures, the menu badge) runs there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/DataCenter/DBServiceBase.h"
#include "Classes/Download/DownloadTaskBaseInfoEntity.h"

class DBServiceMediaDownload : public DBServiceBase {
 public:
  using Records = std::vector<std::shared_ptr<DownloadTaskBaseInfoEntity>>;

  // Made on first use: the file and the table, then the migration.
  static DBServiceMediaDownload& sharedInstance();
  DBServiceMediaDownload(const DBServiceMediaDownload&) = delete;
  DBServiceMediaDownload& operator=(const DBServiceMediaDownload&) = delete;

  // What making the service again does: finds the database file afresh,
  // makes it and the table when missing and repeats the migration check.
  // Tests use it after moving the application home.
  void reinitialize();

  void createTablesIfNotExists() override;
  void loadOldTasks();

  // Rows in insertion order.
  Records allTaskRecords();
  // Every LocalMedia row of the file at the path (which is never created);
  // rows of the previous version's file have their size turned from bytes to MB.
  Records queryTaskRecordsInDataBase(const std::string& path);

  // Missing texts are stored as "Unknown", missing numbers as 0; a hash id
  // already stored fails.
  bool addDownloadTask(DownloadTaskBaseInfoEntity& record);
  bool deleteTask(const DownloadTaskBaseInfoEntity& record);
  bool deleteATask(const std::string& hashID);
  bool updateDownloadedTsNum(const DownloadTaskBaseInfoEntity& record);
  bool updateTsNumAccordingM3U8(const DownloadTaskBaseInfoEntity& record);
  bool updateDownloadedSizeAndPercent(const DownloadTaskBaseInfoEntity& record);
  bool updateTaskStateAndChangeTime(const DownloadTaskBaseInfoEntity& record);
  // Writes that belong together, each in one statement: the count with the
  // size and fraction (after a segment, on a reset); the complete state with
  // its time, size and fraction.
  bool updateDownloadedTsNumSizeAndPercent(const DownloadTaskBaseInfoEntity& record);
  bool updateTaskCompletion(const DownloadTaskBaseInfoEntity& record);
  // Inserts every record in one transaction: all of them or none.
  bool addDownloadTasks(const Records& records);

  // Rows whose state is not complete; 0 when the query fails.
  int queryActiveDlTaskNum();
  // Sum of the downloaded bytes of every row; 0 without rows or on failure.
  uint64_t downloadedSize();

 private:
  DBServiceMediaDownload();
  bool write(const Statement& statement);
  // In one transaction when there are several.
  bool writeAll(const std::vector<Statement>& statements);
  void closeConnection();

  std::unique_ptr<SQLite::Database> connection_;
  std::string connectionPath_;   // the file connection_ is open on
};
