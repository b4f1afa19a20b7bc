/*
 * Opens the SQLite file afresh for each operation and turns SQLite's exceptions into a log line
 * and a false result. init() sets the path first, then makes the file or replaces a damaged one,
 * and last lets the subclass make its tables. Single statements go through execTableUpdate and
 * batches through execInTransaction; both reach run(), which checks the bound values before it
 * executes. Readers open their own connection and turn rows into dictionaries with
 * rowDictionary().
 */
#include "Classes/DataCenter/DBServiceBase.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"

void DBServiceBase::Value::bindTo(SQLite::Statement& statement, int index) const {
  if (const auto* integer = std::get_if<int64_t>(&value_)) {
    statement.bind(index, *integer);
  } else if (const auto* real = std::get_if<double>(&value_)) {
    statement.bind(index, *real);
  } else if (const auto* text = std::get_if<std::string>(&value_)) {
    statement.bind(index, *text);
  } else {
    // Binding an index without a value binds NULL; a default-made Value ends up here.
    statement.bind(index);
  }
}

void DBServiceBase::Statement::bindTo(SQLite::Statement& query) const {
  // SQLite counts placeholders from 1, so values[0] goes to index 1.
  for (size_t i = 0; i < values.size(); ++i) values[i].bindTo(query, static_cast<int>(i) + 1);
}

DBServiceBase::DBServiceBase() = default;

void DBServiceBase::init() {
  initDataBase();
  createTablesIfNotExists();
}

void DBServiceBase::initDataBase() {
  dataBaseFilePath_ = KesFilePathManager::sharedInstance().dataBaseFilePath();
  createDataBaseIfNotExists();
}

void DBServiceBase::createDataBaseIfNotExists() {
  // A file that passes the check, or that could not be moved, stays; a new one is made only when
  // the path is free.
  if (kes::FileManager::exists(dataBaseFilePath_) && !moveAsideIfDamaged()) return;
  try {
    // An unused connection is enough: OPEN_CREATE makes the missing file, and leaving the block
    // closes it.
    SQLite::Database created = openDataBase();
  } catch (const SQLite::Exception&) {
    kes::Log::line("Create DataBase Failed!");
  }
}

std::optional<std::string> DBServiceBase::damageOf(const std::string& path) {
  try {
    // Opened without OPEN_CREATE, so that a check does not bring a missing file into being.
    SQLite::Database db(path, SQLite::OPEN_READWRITE, busyTimeoutMs);
    SQLite::Statement check(db, "PRAGMA quick_check");
    if (!check.executeStep()) return "no answer to the check";
    // quick_check answers with the one row "ok" when it finds nothing; otherwise the first row
    // describes a problem and becomes the verdict.
    std::string verdict = check.getColumn(0).getString();
    if (verdict == "ok") return std::nullopt;
    return verdict;
  } catch (const SQLite::Exception& e) {
    // A busy file is in use, not damaged.
    if (e.getErrorCode() == SQLITE_BUSY || e.getErrorCode() == SQLITE_LOCKED) return std::nullopt;
    return std::string(e.what());
  }
}

bool DBServiceBase::moveAsideIfDamaged() {
  // Only a file can be a damaged database; anything else is left for the
  // statements to fail on.
  if (kes::FileManager::isDirectory(dataBaseFilePath_)) return false;
  auto damage = damageOf(dataBaseFilePath_);
  if (!damage) return false;
  const std::string stamp = kes::DateFormatter::format(kes::Date::now(), "yyyyMMdd-HHmmss");
  // The database and its journals share this stamped name, so the "-wal" file becomes this name
  // plus "-wal" and SQLite can still pair them.
  const std::string aside = dataBaseFilePath_ + ".damaged-" + stamp;
  // Its journal files belong to the damaged file, not to the new one.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string journal = dataBaseFilePath_ + suffix;
    if (kes::FileManager::exists(journal)) kes::FileManager::move(journal, aside + suffix);
  }
  if (!kes::FileManager::move(dataBaseFilePath_, aside)) {
    kes::Log::format("Damaged database not moved aside (%s): %s", damage->c_str(), dataBaseFilePath_.c_str());
    // False tells the caller that the path is still taken, so no new file is made.
    return false;
  }
  kes::Log::format("Damaged database moved aside (%s): %s -> %s", damage->c_str(), dataBaseFilePath_.c_str(),
                   aside.c_str());
  return true;
}

SQLite::Database DBServiceBase::openDataBase() const {
  return SQLite::Database(dataBaseFilePath_, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, busyTimeoutMs);
}

void DBServiceBase::run(SQLite::Database& db, const Statement& statement) {
  SQLite::Statement query(db, statement.sql);
  // A count that does not match would silently bind NULL or fail later.
  if (query.getBindParameterCount() != static_cast<int>(statement.values.size())) {
    // The same type as SQLite's own failures, so the handlers of the callers catch it and a
    // transaction is rolled back.
    throw SQLite::Exception("bound value count does not match the placeholders");
  }
  statement.bindTo(query);
  query.exec();
}

kes::Json DBServiceBase::rowDictionary(SQLite::Statement& query) {
  kes::Json row = kes::Json::object();
  for (int i = 0; i < query.getColumnCount(); ++i) {
    // SQLite types each value rather than the column, so one column may give an integer in one row
    // and text in the next.
    SQLite::Column column = query.getColumn(i);
    if (column.isInteger()) row[column.getName()] = column.getInt64();
    else if (column.isFloat()) row[column.getName()] = column.getDouble();
    else if (column.isText()) row[column.getName()] = column.getString();
  }
  return row;
}

bool DBServiceBase::execTableUpdate(const Statement& statement) {
  try {
    SQLite::Database db = openDataBase();
    run(db, statement);
    return true;
  } catch (const SQLite::Exception& e) {
    kes::Log::format("Database update failed: %s", e.what());
    return false;
  }
}

bool DBServiceBase::execTableUpdateArrayWithTransaction(const std::vector<Statement>& statements) {
  // An empty vector still begins and commits a transaction, and returns true.
  return execInTransaction([&statements](SQLite::Database& db) {
    for (const auto& statement : statements) run(db, statement);
  });
}

bool DBServiceBase::execInTransaction(const std::function<void(SQLite::Database&)>& work) {
  try {
    SQLite::Database db = openDataBase();
    // Deferred takes no lock yet; the first read or write does, so a busy file shows up inside
    // work and is handled by the inner handler.
    db.exec("begin deferred transaction");
    try {
      work(db);
      // Inside the inner try, so a commit that fails is rolled back like a failed statement.
      db.exec("commit");
      return true;
    } catch (const SQLite::Exception& e) {
      kes::Log::format("Transaction rolled back: %s", e.what());
      try {
        db.exec("rollback");
      } catch (const SQLite::Exception&) {
        // Already ended by SQLite; closing the connection discards the rest.
      }
      return false;
    }
  } catch (const SQLite::Exception& e) {
    kes::Log::format("Transaction not begun: %s", e.what());
    return false;
  }
}
