// The play-history store: the last position of every task ever played
// (PlayPosition), the task list of every title with a stored play
// (MediaTask) and one entry per played title (PlayHistory), all in the
// program's one database file.
//
// Main thread. Every operation opens its own connection and closes it before
// returning; no lock is held and nothing stays open between operations. A
// failed statement answers false, and a failed query the answer for a
// missing row (0, false, an empty list, no entry, a title without tasks).
// Every value reaches SQL as a bound parameter.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/DataCenter/DBServiceBase.h"
#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/Player/PlayHistoryInfo.h"

class DBServicePlayHistory : public DBServiceBase {
 public:
  static constexpr int kMaxHistoryCount = 24;

  // Made on first use: the file when missing, the tables, the migration.
  static DBServicePlayHistory& sharedInstance();
  DBServicePlayHistory(const DBServicePlayHistory&) = delete;
  DBServicePlayHistory& operator=(const DBServicePlayHistory&) = delete;

  // What making the store again does: finds the database file afresh and
  // repeats table creation and migration. Tests use it after moving the home.
  void reinitialize();

  // Creates the three tables and moves a history of the previous layout
  // (one nine-column row per played task) into the current one.
  void createTablesIfNotExists() override;

  // ---- positions ----
  int64_t queryPlayedPosition(const std::string& hashId);
  bool isPlayedPositionExist(const std::string& hashId);
  // The position is stored in whole seconds, truncated towards zero.
  bool insertPlayedPosition(const std::string& hashId, double position);
  bool updatePlayedPosition(const std::string& hashId, double position);

  // ---- task lists ----
  // One row per task of tasksInfo, numbered from its place in the list, in
  // one transaction; the title gives only its media id and type.
  bool insertOneMediaEntity(const MediaPageEntity& media);
  bool deleteOneMediaEntityByMediaId(const std::string& mediaId);
  // A new title rebuilt from the stored rows: ids, type, name and tasks, and
  // always a tasksInfo (without tasks when nothing is stored). Never null.
  std::shared_ptr<MediaPageEntity> queryMediaEntityByMediaId(const std::string& mediaId);

  // ---- history entries ----
  bool isPlayHistroyExist(const std::string& mediaId);
  bool deletePlayHistoryByMediaId(const std::string& mediaId);
  // Fails when the task already has an entry.
  bool insertPlayHistroy(const std::optional<std::string>& hashId, const std::optional<std::string>& playTime);
  bool updatePlayHistroy(const std::optional<std::string>& hashId, const std::optional<std::string>& playTime);
  bool deletePlayHistoryByTaskId(const std::string& hashId);
  // Keeps the newest kMaxHistoryCount - 1 entries, so that the one inserted
  // next makes at most kMaxHistoryCount. Always true.
  bool checkAnddeleteOutdatedPlayHistory();
  // Empties the entries and task lists; positions stay.
  bool deleteAllHistoryRecords();

  // ---- recording a play ----
  // What a play manager of titles stores when its player closes, in one
  // transaction: the title's task list becomes the one played from, the
  // task's position is set, and the title's entry is replaced by one for this
  // task at playTime (a new title first prunes the history). A failure at any
  // step, or a kill before the commit, leaves the older entry with its tasks
  // and positions as they were; false then.
  bool recordPlay(const MediaPageEntity& media, const std::string& hashId, double position,
                  const std::string& playTime);

  // Newest first, at most kMaxHistoryCount.
  std::vector<std::shared_ptr<PlayHistoryInfo>> querryAllPlayHistoryRecord();
  std::shared_ptr<PlayHistoryInfo> querryPlayHistoryRecordByMediaId(const std::optional<std::string>& mediaId);

  // The whole seconds of a position; a position that is not a finite
  // number counts as 0.
  static int64_t wholeSeconds(double position);

 private:
  DBServicePlayHistory();
  // An entry and every task of the title it belongs to; throws on failure.
  static void deleteEntryWithItsTitle(SQLite::Database& db, const std::string& hashId);
};
