/*
 * Keeps the play history in three SQLite tables joined by the task key hashId: PlayHistory has the
 * start time, PlayPosition the position in whole seconds and MediaTask the tasks of each title. An
 * entry is tied to its title only through MediaTask, so those rows must still exist when entries
 * are found or deleted by mediaID. recordPlay() does a full update in one transaction, while the
 * smaller methods each do one step of it. Creating the tables also moves a nine-column PlayHistory
 * to the present layout. Lookups log SQLite errors and answer false, 0, null or an empty result.
 */
#include "Classes/UI/Player/DBServicePlayHistory.h"

#include <cmath>
#include <utility>

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Platform/Foundation/Log.h"

namespace {

using Value = DBServiceBase::Value;

constexpr const char* kCreatePlayPosition =
    "CREATE TABLE IF NOT EXISTS PlayPosition (hashId VARCHAR(200) PRIMARY KEY, lastPlayPosition INTEGER)";

// hashId is unique over the whole table, not per title, so a task can belong to one title only and
// inserting it a second time fails.
constexpr const char* kCreateMediaTask =
    "CREATE TABLE IF NOT EXISTS MediaTask ("
    "hashId VARCHAR(200) PRIMARY KEY NOT NULL, "
    "taskName VARCHAR(200) NOT NULL, "
    "mediaID VARCHAR(64) NOT NULL, "
    "mediaName VARCHAR(200) NOT NULL, "
    "mediaType VARCHAR(200) NOT NULL, "
    "picurl VARCHAR(300), "
    "ksp VARCHAR(300), "
    "durl VARCHAR(300), "
    "purl VARCHAR(300), "
    "mpurl VARCHAR(300), "
    "plots TEXT, "
    "num Integer)";

// Has no IF NOT EXISTS on purpose of use: it runs only when the table was counted as absent or has
// just been dropped, and a table still there makes it fail instead of passing for the new layout.
constexpr const char* kCreatePlayHistory =
    "CREATE TABLE PlayHistory (hashId VARCHAR(200) PRIMARY KEY, startPlayTime VARCHAR(64))";

// The previous layout kept one nine-column row per played task.
constexpr int kPreviousLayoutColumns = 9;

// Old rows may lack a name or a type; the NOT NULL columns would then refuse
// the whole copy and the migration could never finish, so gaps become "".
constexpr const char* kCopyPreviousTasks =
    "INSERT INTO MediaTask (hashId, taskName, mediaID, mediaName, mediaType, ksp, purl, num) "
    "SELECT hashId, IFNULL(taskId, ''), IFNULL(mid, ''), IFNULL(mediaName, ''), IFNULL(mediaType, ''), "
    "ksp, pUrl, 1 FROM PlayHistory";

// The twelve placeholders are filled by taskRow(), so a change to this column order must be made
// there too.
constexpr const char* kInsertTask =
    "INSERT INTO MediaTask (hashId, taskName, mediaID, mediaName, mediaType, picurl, ksp, durl, purl, mpurl, plots, num) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

constexpr const char* kInsertHistory = "INSERT INTO PlayHistory (hashId, startPlayTime) VALUES (?, ?)";

// Takes the key of one task and deletes all tasks of its title. A key without a MediaTask row
// makes the inner list empty, and nothing is deleted.
constexpr const char* kDeleteTasksOfOwner =
    "DELETE FROM MediaTask WHERE mediaID IN (SELECT mediaID FROM MediaTask WHERE hashId = ?)";

// The newest entry of the title comes first when an old history left several.
constexpr const char* kSelectTitleEntry =
    "SELECT MediaTask.mediaID AS mediaID, MediaTask.mediaName AS mediaName, MediaTask.mediaType AS mediaType, "
    "PlayHistory.hashId AS hashId, MediaTask.taskName AS taskName, MediaTask.ksp AS ksp, MediaTask.purl AS purl, "
    "PlayHistory.startPlayTime AS startPlayTime, PlayPosition.lastPlayPosition AS lastPlayPosition "
    "FROM MediaTask JOIN PlayHistory ON PlayHistory.hashId = MediaTask.hashId "
    "JOIN PlayPosition ON PlayPosition.hashId = MediaTask.hashId "
    "WHERE MediaTask.mediaID = ? ORDER BY PlayHistory.startPlayTime DESC LIMIT 1";

// Leaves out hashId and startPlayTime, which the list query has already loaded. The inner join
// gives no row when the task has no saved position.
constexpr const char* kSelectEntryTask =
    "SELECT MediaTask.mediaID AS mediaID, MediaTask.mediaName AS mediaName, MediaTask.mediaType AS mediaType, "
    "MediaTask.taskName AS taskName, MediaTask.ksp AS ksp, MediaTask.purl AS purl, "
    "PlayPosition.lastPlayPosition AS lastPlayPosition "
    "FROM MediaTask JOIN PlayPosition ON PlayPosition.hashId = MediaTask.hashId WHERE MediaTask.hashId = ?";

// Holds one old history row in memory while its table is dropped and made again. The values keep
// their SQLite type, so a NULL start time goes back as NULL and not as empty text.
struct OldEntry {
  Value hashId;
  Value startPlayTime;
};

// Turns a failed statement into false, so the caller can choose between rolling back and going on.
bool tryExec(SQLite::Database& db, const char* sql) {
  try {
    db.exec(sql);
    return true;
  } catch (const SQLite::Exception& e) {
    kes::Log::format("PlayHistory %s failed: %s", __func__, e.what());
    return false;
  }
}

void rollbackQuietly(SQLite::Database& db) {
  // SQLite may have ended the transaction itself; closing discards the rest.
  tryExec(db, "ROLLBACK");
}

// Ends the transaction open on this connection but does not throw, so the caller must return
// straight after it.
void failWith(SQLite::Database& db, const char* message) {
  kes::Log::line(message);
  rollbackQuietly(db);
}

std::string textOf(const SQLite::Column& column) { return column.isNull() ? std::string() : column.getString(); }

Value valueOf(const SQLite::Column& column) {
  if (column.isInteger()) return Value(static_cast<long long>(column.getInt64()));
  if (column.isFloat()) return Value(column.getDouble());
  if (column.isNull()) return Value();
  return Value(column.getString());
}

// Runs a query on the connection and hands each row over; throws on failure.
template <class EachRow>
void eachRow(SQLite::Database& db, const DBServiceBase::Statement& statement, EachRow&& handle) {
  // The handler gets the live statement, whose columns hold only until the next step; it must copy
  // what it wants to keep, as textOf() and valueOf() do.
  SQLite::Statement query(db, statement.sql);
  statement.bindTo(query);
  while (query.executeStep()) handle(query);
}

// Meant for count(*) queries, which give exactly one row. Errors pass through to the caller, so 0
// here is a real count.
int64_t countOf(SQLite::Database& db, const DBServiceBase::Statement& statement) {
  int64_t count = 0;
  eachRow(db, statement, [&](SQLite::Statement& row) { count = row.getColumn(0).getInt64(); });
  return count;
}

void applyNameRule(PlayHistoryInfo& info) {
  // Needs mediaType and taskName loaded first. It overwrites mediaName with the display name, so
  // run it once after each load.
  info.mediaName = PlayHistoryInfo::displayName(info.mediaName, info.mediaType, info.taskName);
}

std::vector<Value> taskRow(const MediaPageEntity& media, const MediaPageTaskBaseInfoEntity& task, int num) {
  // The order is that of kInsertTask. The title's id and type come from the media, but the name
  // comes from the task, so media.name itself is not stored.
  return {task.hashid, task.taskname, media.mediaid, task.medianame, media.mtype, task.picurl,
          task.ksp,    task.durl,     task.purl,     task.mpurl,     task.plots,  num};
}

// One MediaTask row per task of the title, numbered from 1.
std::vector<DBServiceBase::Statement> taskRows(const MediaPageEntity& media) {
  std::vector<DBServiceBase::Statement> rows;
  // Without a task list there is nothing to insert; recordPlay() then removes the title's old
  // tasks and puts none in their place.
  if (!media.tasksInfo) return rows;
  const auto& tasks = media.tasksInfo->ksps;
  for (size_t i = 0; i < tasks.size(); ++i) {
    // A task that taskAt() does not give is skipped but keeps its number: if the second of three
    // is absent, the rows get 1 and 3. Reading sorts by num, so the gap does no harm.
    if (auto task = media.tasksInfo->taskAt(i))
      rows.push_back({kInsertTask, taskRow(media, *task, static_cast<int>(i + 1))});
  }
  return rows;
}

// The task keys of the entries beyond the newest kMaxHistoryCount - 1.
std::vector<std::string> outdatedEntries(SQLite::Database& db) {
  // One place is left free for the entry about to be added, so the table holds at most
  // kMaxHistoryCount entries after the insert.
  constexpr int kKept = DBServicePlayHistory::kMaxHistoryCount - 1;
  std::vector<std::string> outdated;
  const int64_t count = countOf(db, {"SELECT count(*) FROM PlayHistory", {}});
  if (count < DBServicePlayHistory::kMaxHistoryCount) return outdated;
  // Skips the newest kKept entries and takes the rest. If the maximum were 100 and 102 entries
  // existed, this would be LIMIT 3 OFFSET 99. startPlayTime is a text column, so newest means last
  // in text order, and the times must be written in a form that sorts that way.
  eachRow(db,
          {"SELECT hashId FROM PlayHistory ORDER BY startPlayTime DESC LIMIT ? OFFSET ?",
           {static_cast<long long>(count - kKept), kKept}},
          [&](SQLite::Statement& row) { outdated.push_back(textOf(row.getColumn(0))); });
  return outdated;
}

// ---- creation and migration, one connection ----

std::optional<int64_t> historyTableCount(SQLite::Database& db) {
  try {
    // sqlite_master lists the schema, so 0 means that the table does not exist. A failed query
    // gives nullopt instead, which keeps the caller from taking an error for a new database.
    return countOf(db, {"SELECT count(*) FROM sqlite_master WHERE name = ?", {"PlayHistory"}});
  } catch (const SQLite::Exception& e) {
    kes::Log::format("PlayHistory %s failed: %s", __func__, e.what());
    return std::nullopt;
  }
}

std::optional<int> historyColumnCount(SQLite::Database& db) {
  try {
    // LIMIT 0 reads no rows; the column count comes from the prepared statement, so this works on
    // an empty table too.
    SQLite::Statement query(db, "SELECT * FROM PlayHistory LIMIT 0");
    query.executeStep();
    return query.getColumnCount();
  } catch (const SQLite::Exception& e) {
    kes::Log::format("PlayHistory %s failed: %s", __func__, e.what());
    return std::nullopt;
  }
}

// Makes the tables inside one transaction. Answers true only when a history
// of the previous layout was found and its tasks were copied into MediaTask;
// the transaction is then still open. Otherwise it has been ended.
bool createTablesAndCopyPreviousTasks(SQLite::Database& db) {
  db.exec("BEGIN DEFERRED TRANSACTION");
  if (!tryExec(db, kCreatePlayPosition)) {
    failWith(db, "Create PlayPosition Table Failed");
    return false;
  }
  if (!tryExec(db, kCreateMediaTask)) {
    failWith(db, "Create MediaTask Table Failed!");
    return false;
  }
  std::optional<int64_t> tables = historyTableCount(db);
  // A new database: there is nothing to move, so the history table is made in the present layout
  // and all three tables are committed together.
  if (tables && *tables == 0) {
    if (tryExec(db, kCreatePlayHistory)) db.exec("COMMIT");
    else failWith(db, "Create PlayHistory Table Failed!");
    return false;
  }
  std::optional<int> columns = tables ? historyColumnCount(db) : std::nullopt;
  if (columns) kes::Log::format("[resultSet columnCount] = %d", *columns);
  // An empty optional differs from every number, so a failed count ends here as well, as does the
  // present two-column layout. The commit keeps the two tables made above.
  if (columns != kPreviousLayoutColumns) {
    db.exec("COMMIT");
    return false;
  }
  if (!tryExec(db, kCopyPreviousTasks)) {
    failWith(db, "迁移数据到MediaTask失败");
    return false;
  }
  return true;
}

// Runs inside the transaction that createTablesAndCopyPreviousTasks() left open, so it sees the
// same rows that were copied into MediaTask.
std::vector<OldEntry> readPreviousEntries(SQLite::Database& db) {
  std::vector<OldEntry> entries;
  eachRow(db, {"SELECT hashId, startPlayTime FROM PlayHistory", {}}, [&](SQLite::Statement& row) {
    entries.push_back({valueOf(row.getColumn(0)), valueOf(row.getColumn(1))});
  });
  return entries;
}

// Swaps the old table for a two-column one and puts the saved keys and times back. SQLite rolls
// back table changes too, so a failure at any of the guarded steps brings the old table and its
// rows back.
void replaceHistoryTable(SQLite::Database& db, const std::vector<OldEntry>& entries) {
  db.exec("BEGIN DEFERRED TRANSACTION");
  if (!tryExec(db, "DROP TABLE PlayHistory")) {
    failWith(db, "删除PlayHistory 失败");
    return;
  }
  if (!tryExec(db, kCreatePlayHistory)) {
    failWith(db, "Create PlayHistory Table Failed! ");
    return;
  }
  try {
    // Declared inside the try block so that the statement is finalized before the ROLLBACK or
    // COMMIT below.
    SQLite::Statement insert(db, kInsertHistory);
    for (const auto& entry : entries) {
      entry.hashId.bindTo(insert, 1);
      entry.startPlayTime.bindTo(insert, 2);
      insert.exec();
      // A statement that has run must be reset before it can take the next row's values.
      insert.reset();
    }
  } catch (const SQLite::Exception&) {
    failWith(db, " 迁移PlayHistory数据失败，添加数据");
    return;
  }
  db.exec("COMMIT");
}

}  // namespace

// The instance is never deleted, so it stays usable for code that runs while the process exits.
DBServicePlayHistory& DBServicePlayHistory::sharedInstance() {
  // A function-local static is made once, under the compiler's own lock.
  static DBServicePlayHistory* shared = new DBServicePlayHistory();
  return *shared;
}

// Runs in this class's own constructor, where a virtual call already reaches its
// createTablesIfNotExists(); from the base constructor it would not.
DBServicePlayHistory::DBServicePlayHistory() { reinitialize(); }

// Removes the entry and every task of its title. The PlayPosition row stays, so the saved position
// outlives the entry.
void DBServicePlayHistory::deleteEntryWithItsTitle(SQLite::Database& db, const std::string& hashId) {
  run(db, {"DELETE FROM PlayHistory WHERE hashId = ?", {hashId}});
  run(db, {kDeleteTasksOfOwner, {hashId}});
}

void DBServicePlayHistory::reinitialize() { init(); }

void DBServicePlayHistory::createTablesIfNotExists() {
  try {
    std::vector<OldEntry> entries;
    {
      // This block closes the first connection before the second one opens. A false answer below
      // means that the transaction is already ended and no rows have to move.
      SQLite::Database db = openDataBase();
      if (!createTablesAndCopyPreviousTasks(db)) return;
      try {
        entries = readPreviousEntries(db);
      } catch (const SQLite::Exception&) {
        failWith(db, "Read PlayHistory rows Failed!");
        return;
      }
      db.exec("COMMIT");
    }
    // The table is dropped on a fresh connection, after the copy is committed.
    SQLite::Database db = openDataBase();
    replaceHistoryTable(db, entries);
  } catch (const SQLite::Exception& e) {
    kes::Log::format("PlayHistory tables: %s", e.what());
  }
}

// Cuts towards zero: 83.9 gives 83 and -0.5 gives 0. NaN and the infinities give 0, and 1e19 is
// held at 9.2e18.
int64_t DBServicePlayHistory::wholeSeconds(double position) {
  if (!std::isfinite(position)) return 0;
  constexpr double kLimit = 9.2e18;   // inside int64_t, so the conversion is defined
  if (position >= kLimit) return static_cast<int64_t>(kLimit);
  if (position <= -kLimit) return -static_cast<int64_t>(kLimit);
  return static_cast<int64_t>(std::trunc(position));
}

// ---- positions ----

int64_t DBServicePlayHistory::queryPlayedPosition(const std::string& hashId) {
  // 0 stands for an unknown task, a failed query and a stored 0 alike; isPlayedPositionExist()
  // tells whether a row is there.
  try {
    SQLite::Database db = openDataBase();
    int64_t position = 0;
    eachRow(db, {"SELECT lastPlayPosition FROM PlayPosition WHERE hashId = ?", {hashId}},
            [&](SQLite::Statement& row) { position = row.getColumn(0).getInt64(); });
    return position;
  } catch (const SQLite::Exception& e) {
    kes::Log::format("PlayHistory %s failed: %s", __func__, e.what());
    return 0;
  }
}

bool DBServicePlayHistory::isPlayedPositionExist(const std::string& hashId) {
  try {
    SQLite::Database db = openDataBase();
    return countOf(db, {"SELECT count(*) FROM PlayPosition WHERE hashId = ?", {hashId}}) > 0;
  } catch (const SQLite::Exception& e) {
    kes::Log::format("PlayHistory %s failed: %s", __func__, e.what());
    return false;
  }
}

// Fails when the task already has a row, while updatePlayedPosition() changes nothing when it has
// none. The caller has to pick the right one, as recordPlay() does with a count.
bool DBServicePlayHistory::insertPlayedPosition(const std::string& hashId, double position) {
  return execTableUpdate({"INSERT INTO PlayPosition (hashId, lastPlayPosition) VALUES (?, ?)",
                          {hashId, static_cast<long long>(wholeSeconds(position))}});
}

bool DBServicePlayHistory::updatePlayedPosition(const std::string& hashId, double position) {
  return execTableUpdate({"UPDATE PlayPosition SET lastPlayPosition = ? WHERE hashId = ?",
                          {static_cast<long long>(wholeSeconds(position)), hashId}});
}

// ---- task lists ----

bool DBServicePlayHistory::insertOneMediaEntity(const MediaPageEntity& media) {
  // Does not remove old rows, and a hashId still in the table makes the insert fail. Call
  // deleteOneMediaEntityByMediaId() first when the title may be stored already.
  return execTableUpdateArrayWithTransaction(taskRows(media));
}

bool DBServicePlayHistory::deleteOneMediaEntityByMediaId(const std::string& mediaId) {
  // After this the title's history entries can no longer be found by mediaID, so
  // deletePlayHistoryByMediaId() has to come before it if they are to go too.
  return execTableUpdate({"DELETE FROM MediaTask WHERE mediaID = ?", {mediaId}});
}

std::shared_ptr<MediaPageEntity> DBServicePlayHistory::queryMediaEntityByMediaId(const std::string& mediaId) {
  // The answer is never null: an unknown title gives an entity with blank fields and an empty task
  // list.
  auto media = std::make_shared<MediaPageEntity>();
  media->tasksInfo = std::make_shared<MediaPageMultiTasksEntity>();
  std::vector<std::shared_ptr<MediaPageTaskBaseInfoEntity>> tasks;
  try {
    SQLite::Database db = openDataBase();
    eachRow(db,
            {"SELECT hashId, taskName, mediaID, mediaName, mediaType, picurl, ksp, durl, purl, mpurl, plots "
             "FROM MediaTask WHERE mediaID = ? ORDER BY num ASC",
             {mediaId}},
            [&](SQLite::Statement& row) {
              // The title's own fields are repeated in each task row, so the first row, the one
              // with the lowest num, supplies them.
              if (tasks.empty()) {
                media->mid = media->mediaid = textOf(row.getColumn("mediaID"));
                media->mtype = textOf(row.getColumn("mediaType"));
                media->name = textOf(row.getColumn("mediaName"));
              }
              auto task = std::make_shared<MediaPageTaskBaseInfoEntity>();
              task->hashid = textOf(row.getColumn("hashId"));
              task->taskname = textOf(row.getColumn("taskName"));
              task->mid = textOf(row.getColumn("mediaID"));
              task->medianame = textOf(row.getColumn("mediaName"));
              task->picurl = textOf(row.getColumn("picurl"));
              task->ksp = textOf(row.getColumn("ksp"));
              task->durl = textOf(row.getColumn("durl"));
              task->purl = textOf(row.getColumn("purl"));
              task->mpurl = textOf(row.getColumn("mpurl"));
              task->plots = textOf(row.getColumn("plots"));
              tasks.push_back(std::move(task));
            });
  } catch (const SQLite::Exception& e) {
    kes::Log::format("PlayHistory %s failed: %s", __func__, e.what());
    // A fresh entity is made because media may already carry the title fields of rows read before
    // the error.
    auto none = std::make_shared<MediaPageEntity>();
    none->tasksInfo = std::make_shared<MediaPageMultiTasksEntity>();
    return none;
  }
  media->tasksInfo->ksps = std::move(tasks);
  return media;
}

// ---- history entries ----

bool DBServicePlayHistory::isPlayHistroyExist(const std::string& mediaId) {
  try {
    SQLite::Database db = openDataBase();
    // The join means that an entry whose task row is gone does not count for the title.
    return countOf(db, {"SELECT count(*) FROM PlayHistory JOIN MediaTask ON MediaTask.hashId = PlayHistory.hashId "
                        "WHERE MediaTask.mediaID = ?",
                        {mediaId}}) > 0;
  } catch (const SQLite::Exception& e) {
    kes::Log::format("PlayHistory %s failed: %s", __func__, e.what());
    return false;
  }
}

bool DBServicePlayHistory::deletePlayHistoryByMediaId(const std::string& mediaId) {
  return execTableUpdate(
      {"DELETE FROM PlayHistory WHERE hashId IN (SELECT hashId FROM MediaTask WHERE mediaID = ?)", {mediaId}});
}

bool DBServicePlayHistory::insertPlayHistroy(const std::optional<std::string>& hashId,
                                             const std::optional<std::string>& playTime) {
  // A missing key or time is refused before the database is opened, so no NULL gets into the table
  // this way.
  if (!hashId || !playTime) return false;
  return execTableUpdate({kInsertHistory, {*hashId, *playTime}});
}

bool DBServicePlayHistory::updatePlayHistroy(const std::optional<std::string>& hashId,
                                             const std::optional<std::string>& playTime) {
  if (!hashId || !playTime) return false;
  return execTableUpdate({"UPDATE PlayHistory SET startPlayTime = ? WHERE hashId = ?", {*playTime, *hashId}});
}

// Deletes the entry alone; the title's tasks and the saved position stay, unlike in
// deleteEntryWithItsTitle().
bool DBServicePlayHistory::deletePlayHistoryByTaskId(const std::string& hashId) {
  return execTableUpdate({"DELETE FROM PlayHistory WHERE hashId = ?", {hashId}});
}

bool DBServicePlayHistory::checkAnddeleteOutdatedPlayHistory() {
  try {
    SQLite::Database db = openDataBase();
    // The keys are collected in full before the first deletion, so deleting does not disturb the
    // query that finds them.
    for (const auto& hashId : outdatedEntries(db)) {
      // Each deletion stands on its own; one that fails leaves the others.
      try {
        deleteEntryWithItsTitle(db, hashId);
      } catch (const SQLite::Exception& e) {
        kes::Log::format("PlayHistory pruning: %s", e.what());
      }
    }
  } catch (const SQLite::Exception& e) {
    kes::Log::format("PlayHistory pruning: %s", e.what());
  }
  // True is returned even after an error, so it says that pruning was tried, not that it worked.
  return true;
}

bool DBServicePlayHistory::recordPlay(const MediaPageEntity& media, const std::string& hashId, double position,
                                      const std::string& playTime) {
  const long long seconds = static_cast<long long>(wholeSeconds(position));
  return execInTransaction([&](SQLite::Database& db) {
    // The old tasks go first, because their keys would clash with the new rows. From here on, the
    // title is known by its new task list.
    run(db, {"DELETE FROM MediaTask WHERE mediaID = ?", {media.mediaid}});
    for (const auto& row : taskRows(media)) run(db, row);
    if (countOf(db, {"SELECT count(*) FROM PlayPosition WHERE hashId = ?", {hashId}}) > 0) {
      run(db, {"UPDATE PlayPosition SET lastPlayPosition = ? WHERE hashId = ?", {seconds, hashId}});
    } else {
      run(db, {"INSERT INTO PlayPosition (hashId, lastPlayPosition) VALUES (?, ?)", {hashId, seconds}});
    }
    // Looks through the task rows just inserted, so it finds an entry made for any task in the new
    // list, not only for the one now played.
    const bool known = countOf(db, {"SELECT count(*) FROM PlayHistory JOIN MediaTask ON MediaTask.hashId = "
                                    "PlayHistory.hashId WHERE MediaTask.mediaID = ?",
                                    {media.mediaid}}) > 0;
    // A known title gives up its old entry, so the count does not grow and no pruning is needed. A
    // new title needs a free place. Pruning cannot hit the tasks just inserted, since no history
    // entry points to any of them.
    if (known) {
      run(db, {"DELETE FROM PlayHistory WHERE hashId IN (SELECT hashId FROM MediaTask WHERE mediaID = ?)",
               {media.mediaid}});
    } else {
      for (const auto& outdated : outdatedEntries(db)) deleteEntryWithItsTitle(db, outdated);
    }
    // A row left under this task's key would make the new entry fail.
    run(db, {"DELETE FROM PlayHistory WHERE hashId = ?", {hashId}});
    // Comes last, so that pruning does not count the new entry or choose it for deletion.
    run(db, {kInsertHistory, {hashId, playTime}});
  });
}

bool DBServicePlayHistory::deleteAllHistoryRecords() {
  // PlayPosition is not touched, so a title played again later can still find its saved position.
  return execTableUpdateArrayWithTransaction({{"DELETE FROM PlayHistory", {}}, {"DELETE FROM MediaTask", {}}});
}

std::vector<std::shared_ptr<PlayHistoryInfo>> DBServicePlayHistory::querryAllPlayHistoryRecord() {
  std::vector<std::shared_ptr<PlayHistoryInfo>> entries;
  try {
    SQLite::Database db = openDataBase();
    eachRow(db,
            {"SELECT hashId, startPlayTime FROM PlayHistory ORDER BY startPlayTime DESC LIMIT ?", {kMaxHistoryCount}},
            [&](SQLite::Statement& row) {
              auto info = std::make_shared<PlayHistoryInfo>();
              info->loadFromDic(rowDictionary(row));
              entries.push_back(std::move(info));
            });
    // The details are loaded in a second pass, one query per entry. A single inner join would drop
    // entries that lack a task row or a position.
    for (auto& info : entries) {
      // An entry without its task row or its position keeps only key and time.
      eachRow(db, {kSelectEntryTask, {info->hashId}}, [&](SQLite::Statement& row) {
        info->loadFromDic(rowDictionary(row));
        applyNameRule(*info);
      });
    }
  } catch (const SQLite::Exception& e) {
    kes::Log::format("PlayHistory %s failed: %s", __func__, e.what());
    // Gives up the whole list, as some entries may have been filled in and others not.
    return {};
  }
  return entries;
}

std::shared_ptr<PlayHistoryInfo> DBServicePlayHistory::querryPlayHistoryRecordByMediaId(
    const std::optional<std::string>& mediaId) {
  // Null also answers a title that has no entry, no saved position for it, or a failed query.
  if (!mediaId) return nullptr;
  try {
    SQLite::Database db = openDataBase();
    std::shared_ptr<PlayHistoryInfo> info;
    eachRow(db, {kSelectTitleEntry, {*mediaId}}, [&](SQLite::Statement& row) {
      info = std::make_shared<PlayHistoryInfo>();
      info->loadFromDic(rowDictionary(row));
      applyNameRule(*info);
    });
    return info;
  } catch (const SQLite::Exception& e) {
    kes::Log::format("PlayHistory %s failed: %s", __func__, e.what());
    return nullptr;
  }
}
