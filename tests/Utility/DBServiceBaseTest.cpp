/*
 * Runs a small one-table service on a real SQLite file and checks how the base class creates the
 * file, applies batches, binds values and waits for locks. Each test makes its temporary home
 * before the service, because the database path follows the current home. Results are read back
 * through a separate query instead of being taken from return values alone.
 */
#include "Classes/DataCenter/DBServiceBase.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "TempHome.h"

namespace {
// A service with one table, as the real services make theirs.
class NamesService : public DBServiceBase {
 public:
  // init is called here and not left to the base constructor: while a base constructor runs, a
  // virtual call does not reach this class's createTablesIfNotExists.
  NamesService() { init(); }
  void createTablesIfNotExists() override {
    execTableUpdate({"create table if not exists Names (id integer primary key, name text not null unique)", {}});
    ++tablesCreated;
  }
  std::vector<std::string> names() const {
    // Reading through a newly opened database shows only what has been committed.
    SQLite::Database db = openDataBase();
    SQLite::Statement query(db, "select name from Names order by id");
    std::vector<std::string> found;
    while (query.executeStep()) found.push_back(query.getColumn(0).getString());
    return found;
  }
  int tablesCreated = 0;
};

DBServiceBase::Statement insertName(DBServiceBase::Value name) { return {"insert into Names (name) values (?)", {name}}; }
}  // namespace

TEST(DBServiceBase, TheFirstServiceMakesTheFileAndLaterOnesOnlyTheirTables) {
  TempHome home;
  std::string file = home.documents() + "/iKestrovaPad.db.sqlite";
  ASSERT_FALSE(std::filesystem::exists(file));
  NamesService first;
  EXPECT_EQ(first.dataBaseFilePath(), file);
  EXPECT_TRUE(std::filesystem::exists(file));
  ASSERT_TRUE(first.execTableUpdate(insertName("kept")));
  NamesService second;
  EXPECT_EQ(second.tablesCreated, 1);
  EXPECT_EQ(second.names(), std::vector<std::string>{"kept"});
}

TEST(DBServiceBase, ABatchFailingAtItsSecondStatementLeavesNothingApplied) {
  TempHome home;
  NamesService service;
  // The null in the second statement breaks the "not null" rule of the name column. By then
  // "first" has been inserted, so an empty table proves that the batch was rolled back.
  EXPECT_FALSE(service.execTableUpdateArrayWithTransaction(
      {insertName("first"), insertName(nullptr), insertName("third")}));
  EXPECT_TRUE(service.names().empty());

  EXPECT_TRUE(service.execTableUpdateArrayWithTransaction({insertName("a"), insertName("b")}));
  // An empty batch counts as success and adds no row.
  EXPECT_TRUE(service.execTableUpdateArrayWithTransaction({}));
  EXPECT_EQ(service.names(), (std::vector<std::string>{"a", "b"}));
}

TEST(DBServiceBase, BoundTextIsStoredExactly) {
  TempHome home;
  NamesService service;
  // Pasted into the SQL text, these quotes would end the literal early; as a bound value they are
  // plain characters.
  const std::string tricky = "O'Brien \"说\"); drop table Names; --";
  ASSERT_TRUE(service.execTableUpdate(insertName(tricky)));
  EXPECT_EQ(service.names(), std::vector<std::string>{tricky});
}

TEST(DBServiceBase, AStatementWhoseValuesDoNotMatchItsPlaceholdersFails) {
  TempHome home;
  NamesService service;
  // Too few values, too many values and invalid SQL each have to come back as false, not as an
  // exception.
  EXPECT_FALSE(service.execTableUpdate({"insert into Names (name) values (?)", {}}));
  EXPECT_FALSE(service.execTableUpdate({"insert into Names (name) values (?)", {"a", "b"}}));
  EXPECT_FALSE(service.execTableUpdate({"no such statement", {}}));
  EXPECT_TRUE(service.names().empty());
}

TEST(DBServiceBase, AWriterWaitsForAnotherConnectionsLockInsteadOfFailing) {
  TempHome home;
  NamesService service;
  SQLite::Database holder(service.dataBaseFilePath(), SQLite::OPEN_READWRITE);
  // "begin immediate" takes the write lock at once, so the writer below is certain to meet it.
  holder.exec("begin immediate");
  holder.exec("insert into Names (name) values ('holder')");

  std::atomic<bool> finished{false};
  bool succeeded = false;
  std::thread writer([&] {
    succeeded = service.execTableUpdateArrayWithTransaction({insertName("waiter")});
    finished = true;
  });
  // Long enough for a writer without a busy time-out to have failed already.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(finished.load());
  // The commit has to come before the join, since the writer can't go on while the lock is held.
  holder.exec("commit");
  writer.join();

  EXPECT_TRUE(succeeded);
  // The holder's row was inserted first and has the lower id, which is the order names() reads by.
  EXPECT_EQ(service.names(), (std::vector<std::string>{"holder", "waiter"}));
}
