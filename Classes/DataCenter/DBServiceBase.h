// The base of the database services. It knows the one database file, makes
// it when missing, lets each service make its tables, and runs one statement
// or a batch of statements in one deferred transaction. Every operation opens
// its own connection and closes it again, so services may be used from the
// main thread and from workers at once; a connection that finds the file
// locked by another writer waits up to busyTimeoutMs before it gives up.
// Values are always bound to "?" placeholders, never written into the text.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <SQLiteCpp/Database.h>

#include "Platform/Foundation/JsonValue.h"

class DBServiceBase {
 public:
  // A value bound to one "?" of a statement: NULL, an integer, a real or text.
  class Value {
   public:
    Value() = default;   // NULL
    Value(std::nullptr_t) {}
    Value(int v) : value_(static_cast<int64_t>(v)) {}
    Value(long v) : value_(static_cast<int64_t>(v)) {}
    Value(long long v) : value_(static_cast<int64_t>(v)) {}
    Value(unsigned v) : value_(static_cast<int64_t>(v)) {}
    Value(double v) : value_(v) {}
    Value(std::string v) : value_(std::move(v)) {}
    Value(const char* v) : value_(std::string(v)) {}

    void bindTo(SQLite::Statement& statement, int index) const;

   private:
    std::variant<std::monostate, int64_t, double, std::string> value_;
  };

  // One SQL statement with "?" placeholders and the values bound to them, in order.
  struct Statement {
    std::string sql;
    std::vector<Value> values;

    // Binds the values to the placeholders of a prepared query, from the first on.
    void bindTo(SQLite::Statement& query) const;
  };

  static constexpr int busyTimeoutMs = 5000;

  DBServiceBase();
  virtual ~DBServiceBase() = default;

  // Services call init() right after construction, so that their own
  // createTablesIfNotExists() runs (a constructor cannot reach an override).
  void init();
  void initDataBase();
  // A file that cannot be opened or fails SQLite's quick check is moved
  // aside first (kept beside, named "<file>.damaged-<date>-<time>", and
  // logged), so a new one is made in its place.
  void createDataBaseIfNotExists();
  // What is wrong with the database file at the path, nullopt when it is sound
  // (or busy, which is in use rather than damaged).
  static std::optional<std::string> damageOf(const std::string& path);
  virtual void createTablesIfNotExists() {}

  bool execTableUpdate(const Statement& statement);
  // Runs the statements in order; at the first failure everything is rolled
  // back and later statements are not run.
  bool execTableUpdateArrayWithTransaction(const std::vector<Statement>& statements);

  const std::string& dataBaseFilePath() const { return dataBaseFilePath_; }
  void setDataBaseFilePath(const std::string& path) { dataBaseFilePath_ = path; }

 protected:
  // A read-write connection on the file with the busy time-out set; throws
  // SQLite::Exception when the file cannot be opened. Services run their
  // queries through it.
  SQLite::Database openDataBase() const;
  // Runs work on one connection inside one deferred transaction and commits.
  // Whatever work throws rolls all of it back, so a write of several
  // statements lands whole or not at all (a process killed before the commit
  // leaves the file as it was). False when opening, the work or the commit failed.
  bool execInTransaction(const std::function<void(SQLite::Database&)>& work);
  // Prepares, binds and runs one statement; throws on any failure.
  static void run(SQLite::Database& db, const Statement& statement);
  // The current row as a dictionary of column name to value; NULL and blobs
  // are left out, so they count as missing when a record is filled from it.
  static kes::Json rowDictionary(SQLite::Statement& query);

 private:
  bool moveAsideIfDamaged();   // true when the file was moved

  std::string dataBaseFilePath_;
};
