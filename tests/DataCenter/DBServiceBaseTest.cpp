/*
 * Runs a small service with one table against real database files in a temporary home. The cases
 * cover making the file, replacing a damaged one, batches that succeed or fail as a whole, binding
 * of values, and waiting for a lock. Results are read back through names(), which opens a
 * connection of its own, so what it sees has been committed. The home is created before a service,
 * because the service makes its file in its constructor.
 */
#include "Classes/DataCenter/DBServiceBase.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryHome.h"

namespace {
// A service with one table, as the real services make theirs.
class NamesService : public DBServiceBase {
 public:
  // init() is called from this constructor and not left to the base, since a virtual call during
  // base construction would not reach createTablesIfNotExists here. tablesCreated has its 0 by
  // then, as member initialisers run before the body.
  NamesService() { init(); }
  void createTablesIfNotExists() override {
    execTableUpdate({"create table if not exists Names (id integer primary key, name text not null unique)", {}});
    ++tablesCreated;
  }
  std::vector<std::string> names() const {
    SQLite::Database db = openDataBase();
    SQLite::Statement query(db, "select name from Names order by id");
    std::vector<std::string> found;
    while (query.executeStep()) found.push_back(query.getColumn(0).getString());
    return found;
  }
  int tablesCreated = 0;
};

// A null name breaks the not null rule of the table, which gives the tests a statement that
// prepares well and fails when run.
DBServiceBase::Statement insertName(DBServiceBase::Value name) { return {"insert into Names (name) values (?)", {name}}; }

// While it lives, connections opened by default go through a copy of the
// default file system layer that notes every pause SQLite takes. A busy
// time-out waits through those pauses, so a pause means that a connection
// met a lock and is waiting for it rather than failing at once.
class PauseWatchingVfs {
 public:
  PauseWatchingVfs() {
    // The default layer must be looked up before the copy is registered; afterwards the search
    // would find the copy and sleep would call itself without end. The 1 makes the copy the
    // default for connections opened from then on without a layer's name.
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = "kes-pause-watching";
    vfs_.xSleep = &PauseWatchingVfs::sleep;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~PauseWatchingVfs() { sqlite3_vfs_unregister(&vfs_); }
  PauseWatchingVfs(const PauseWatchingVfs&) = delete;
  PauseWatchingVfs& operator=(const PauseWatchingVfs&) = delete;

  // Until a pause was taken or done() holds, at most the limit.
  static void waitForAPauseOr(const std::function<bool()>& done, std::chrono::seconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, limit, [&] { return pauses_ > 0 || done(); });
  }
  static int pauses() {
    std::lock_guard<std::mutex> lock(mutex_);
    return pauses_;
  }
  static void poke() { changed_.notify_all(); }

 private:
  // SQLite calls this through a plain function pointer, hence the static members. The lock is let
  // go before the real pause, so the waiting test can wake and read the count while the writer
  // sleeps.
  static int sleep(sqlite3_vfs*, int microseconds) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++pauses_;
    }
    changed_.notify_all();
    return base_->xSleep(base_, microseconds);
  }

  static inline sqlite3_vfs* base_ = nullptr;
  static inline std::mutex mutex_;
  static inline std::condition_variable changed_;
  static inline int pauses_ = 0;
  sqlite3_vfs vfs_{};
};
}  // namespace

TEST(DBServiceBase, TheFirstServiceMakesTheFileAndLaterOnesOnlyTheirTables) {
  kes::test::TemporaryHome home;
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

// A file that is no database, or a database cut short, is kept beside under
// a dated name and a new file takes its place; a sound file stays as it is.
TEST(DBServiceBase, ADamagedFileIsMovedAsideAndANewOneMade) {
  struct Case { const char* name; bool damaged; };
  const Case cases[] = {{"garbage", true}, {"truncated", true}, {"sound", false}};
  for (const auto& c : cases) {
    kes::test::TemporaryHome home;
    const std::string file = home.documents() + "/iKestrovaPad.db.sqlite";
    {
      // The inner scope ends the first service before its file is damaged.
      NamesService before;
      std::vector<DBServiceBase::Statement> rows;
      // 400 names of over 200 characters take more than 80,000 bytes, so the file has many pages
      // and the cut to a third loses most of them.
      for (int i = 0; i < 400; ++i) rows.push_back(insertName("name " + std::to_string(i) + std::string(200, 'x')));
      ASSERT_TRUE(before.execTableUpdateArrayWithTransaction(rows));
    }
    if (std::string(c.name) == "garbage") {
      std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(5000, 'g');
    } else if (std::string(c.name) == "truncated") {
      std::filesystem::resize_file(file, std::filesystem::file_size(file) / 3);
    }
    // Read before the next service starts, because its constructor moves a damaged file away.
    const std::string damagedBytes = [&] {
      std::ifstream in(file, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    kes::test::LogCapture log;
    NamesService after;
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(home.documents()))
      if (entry.path().filename().string().rfind("iKestrovaPad.db.sqlite.damaged-", 0) == 0) aside.push_back(entry.path());
    SCOPED_TRACE(c.name);
    if (!c.damaged) {
      EXPECT_TRUE(aside.empty());
      EXPECT_EQ(after.names().size(), 400u);
      continue;
    }
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damagedBytes) << "kept as it was";
    EXPECT_TRUE(log.contains("Damaged database moved aside"));
    EXPECT_TRUE(after.names().empty());
    EXPECT_TRUE(after.execTableUpdate(insertName("new")));
    EXPECT_EQ(after.names(), std::vector<std::string>{"new"});
    EXPECT_FALSE(DBServiceBase::damageOf(file));
  }
}

TEST(DBServiceBase, ABatchFailingAtItsSecondStatementLeavesNothingApplied) {
  kes::test::TemporaryHome home;
  NamesService service;
  // The second insert fails on its null, and the first, which had gone through, is undone with it.
  EXPECT_FALSE(service.execTableUpdateArrayWithTransaction(
      {insertName("first"), insertName(nullptr), insertName("third")}));
  EXPECT_TRUE(service.names().empty());

  EXPECT_TRUE(service.execTableUpdateArrayWithTransaction({insertName("a"), insertName("b")}));
  // An empty batch counts as success and changes nothing.
  EXPECT_TRUE(service.execTableUpdateArrayWithTransaction({}));
  EXPECT_EQ(service.names(), (std::vector<std::string>{"a", "b"}));
}

TEST(DBServiceBase, BoundTextIsStoredExactly) {
  kes::test::TemporaryHome home;
  NamesService service;
  const std::string tricky = "O'Brien \"说\"); drop table Names; --";
  ASSERT_TRUE(service.execTableUpdate(insertName(tricky)));
  EXPECT_EQ(service.names(), std::vector<std::string>{tricky});
}

TEST(DBServiceBase, AStatementWhoseValuesDoNotMatchItsPlaceholdersFails) {
  kes::test::TemporaryHome home;
  NamesService service;
  EXPECT_FALSE(service.execTableUpdate({"insert into Names (name) values (?)", {}}));
  EXPECT_FALSE(service.execTableUpdate({"insert into Names (name) values (?)", {"a", "b"}}));
  EXPECT_FALSE(service.execTableUpdate({"no such statement", {}}));
  EXPECT_TRUE(service.names().empty());
}

TEST(DBServiceBase, AWriterWaitsForAnotherConnectionsLockInsteadOfFailing) {
  kes::test::TemporaryHome home;
  NamesService service;
  // Declared after the service, so its set-up is not watched, and before holder, so the holder's
  // connection is closed before the layer is unregistered.
  PauseWatchingVfs watch;
  // The holder waits too, for the moments the waiting writer reads the file.
  SQLite::Database holder(service.dataBaseFilePath(), SQLite::OPEN_READWRITE, DBServiceBase::busyTimeoutMs);
  holder.exec("begin immediate");
  holder.exec("insert into Names (name) values ('holder')");

  std::atomic<bool> finished{false};
  bool succeeded = false;
  std::thread writer([&] {
    succeeded = service.execTableUpdateArrayWithTransaction({insertName("waiter")});
    finished = true;
    PauseWatchingVfs::poke();
  });
  // A writer without a busy time-out fails at once and never pauses.
  PauseWatchingVfs::waitForAPauseOr([&] { return finished.load(); }, std::chrono::seconds(10));
  // The pause and the unfinished writer together show that it met the lock and waited. These are
  // EXPECTs so that the commit and the join are still reached; leaving with the thread joinable
  // would end the process.
  EXPECT_GT(PauseWatchingVfs::pauses(), 0);
  EXPECT_FALSE(finished.load());
  // Frees the lock; joining first would leave the writer waiting until its time-out.
  holder.exec("commit");
  writer.join();

  EXPECT_TRUE(succeeded);
  EXPECT_EQ(service.names(), (std::vector<std::string>{"holder", "waiter"}));
}
