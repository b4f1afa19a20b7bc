/*
 * Exercises the play history store over its three SQLite tables: entries, the task lists of
 * titles, and played positions, tied together by hashId. The tests write through the store's own
 * methods and read back both through them and through a separate connection, so that what is in
 * the file is checked too. A recording touches all three tables, and the later tests break it off
 * by triggers or by killing the process, then compare text snapshots of the tables from before and
 * after. The last test points the store at a path that cannot be opened.
 */
#include "Classes/UI/Player/DBServicePlayHistory.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>

#include "PlayHistoryTestSupport.h"

namespace {

// Every row of the three tables, in a fixed order.
std::string tablesText(SQLite::Database& db) {
  std::string text;
  for (const char* query : {"SELECT * FROM PlayHistory ORDER BY hashId", "SELECT * FROM MediaTask ORDER BY hashId",
                            "SELECT * FROM PlayPosition ORDER BY hashId"}) {
    SQLite::Statement rows(db, query);
    while (rows.executeStep()) {
      for (int i = 0; i < rows.getColumnCount(); ++i) text += rows.getColumn(i).getString() + "|";
      text += "\n";
    }
    // The mark between tables keeps a row that moved from one table to the next from giving the
    // same text.
    text += "--\n";
  }
  return text;
}

// The keys stay in the order the store lists them, newest start time first, so comparing the
// result checks order as well as content.
std::vector<std::string> listedKeys() {
  std::vector<std::string> keys;
  for (const auto& info : DBServicePlayHistory::sharedInstance().querryAllPlayHistoryRecord())
    keys.push_back(info->hashId);
  return keys;
}

}  // namespace

TEST(PlayHistoryPositions, WholeSecondsTruncateTowardsZero) {
  struct Case { double seconds; int64_t want; };
  const Case cases[] = {
      {125.9, 125}, {0.99, 0}, {-3.7, -3}, {0, 0},
      {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), 0}, {-std::numeric_limits<double>::infinity(), 0},
  };
  // NaN and the infinities have no whole-number value, and casting them to an integer is undefined
  // in C++, so they must be caught beforehand and give 0.
  for (const auto& c : cases) EXPECT_EQ(DBServicePlayHistory::wholeSeconds(c.seconds), c.want) << c.seconds;
  // 1e300 lies far beyond the int64_t range, where a plain cast is undefined as well; only the
  // sign of the answer is fixed here.
  EXPECT_GT(DBServicePlayHistory::wholeSeconds(1e300), 0);
}

TEST_F(PlayHistoryStoreTest, PositionsAreStoredInWholeSeconds) {
  // A position of 0 does not tell a missing row from one stored at the very start, which is why
  // existence is asked separately.
  EXPECT_EQ(store().queryPlayedPosition("never"), 0);
  EXPECT_FALSE(store().isPlayedPositionExist("never"));
  store().updatePlayedPosition("never", 3);   // an update makes no row
  EXPECT_FALSE(store().isPlayedPositionExist("never"));

  EXPECT_TRUE(store().insertPlayedPosition("task", 125.9));
  EXPECT_TRUE(store().isPlayedPositionExist("task"));
  EXPECT_EQ(store().queryPlayedPosition("task"), 125);
  EXPECT_FALSE(store().insertPlayedPosition("task", 1));   // one row per task

  EXPECT_TRUE(store().updatePlayedPosition("task", 7.8));
  EXPECT_EQ(store().queryPlayedPosition("task"), 7);
}

TEST_F(PlayHistoryStoreTest, TaskListRoundTripsInOrderWithTextsUnchanged) {
  std::shared_ptr<MediaPageEntity> media = title("m1", 3);
  // The quotes, semicolon and comment mark would break a statement put together from raw text, so
  // reading them back unchanged shows that the text is passed as data.
  taskAt(*media, 1).plots = "It's O'Brien's \"plot\"; DROP TABLE MediaTask; --";
  taskAt(*media, 2).medianame = "Title m1 '2'";
  ASSERT_TRUE(store().insertOneMediaEntity(*media));

  std::shared_ptr<MediaPageEntity> found = store().queryMediaEntityByMediaId("m1");
  ASSERT_NE(found, nullptr);
  const MediaPageEntity& back = *found;
  EXPECT_EQ(back.mid, "m1");
  EXPECT_EQ(back.mediaid, "m1");
  EXPECT_EQ(back.mtype, "tv");
  EXPECT_EQ(back.name, "Title m1");   // from the first task's row
  ASSERT_EQ(taskCount(back), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const auto& want = taskAt(*media, i);
    const auto& got = taskAt(back, i);
    EXPECT_EQ(got.hashid, want.hashid);
    EXPECT_EQ(got.taskname, want.taskname);
    EXPECT_EQ(got.mid, "m1");
    EXPECT_EQ(got.medianame, want.medianame);
    EXPECT_EQ(got.picurl, want.picurl);
    EXPECT_EQ(got.ksp, want.ksp);
    EXPECT_EQ(got.durl, want.durl);
    EXPECT_EQ(got.purl, want.purl);
    EXPECT_EQ(got.mpurl, want.mpurl);
    EXPECT_EQ(got.plots, want.plots);
  }
  EXPECT_EQ(rowCount("MediaTask"), 3);

  SQLite::Database db = rawDataBase();
  // num counts from 1: the last of the three tasks has 3, not its index 2.
  EXPECT_EQ(db.execAndGet("SELECT num FROM MediaTask WHERE hashId = 'm1-3'").getInt(), 3);

  EXPECT_TRUE(store().deleteOneMediaEntityByMediaId("m1"));
  EXPECT_EQ(taskCount(*store().queryMediaEntityByMediaId("m1")), 0u);
}

TEST_F(PlayHistoryStoreTest, TaskListIsStoredWhollyOrNotAtAll) {
  // Storing a title without tasks succeeds and adds no row. Reading it back gives an object with
  // an empty list and an empty mediaid, not null, so a caller has to look inside the result to
  // learn that a title is missing.
  EXPECT_TRUE(store().insertOneMediaEntity(*title("empty", 0)));
  std::shared_ptr<MediaPageEntity> none = store().queryMediaEntityByMediaId("empty");
  ASSERT_NE(none, nullptr);
  ASSERT_NE(none->tasksInfo, nullptr);
  EXPECT_TRUE(none->tasksInfo->ksps.empty());
  EXPECT_EQ(none->mediaid, "");

  std::shared_ptr<MediaPageEntity> clash = title("m2", 3);
  // The clash appears only at the third task, which takes the key of the first. A count of 0
  // afterwards shows that the two good tasks before it are not kept either.
  taskAt(*clash, 2).hashid = taskAt(*clash, 0).hashid;
  EXPECT_FALSE(store().insertOneMediaEntity(*clash));
  EXPECT_EQ(rowCount("MediaTask"), 0);
}

TEST_F(PlayHistoryStoreTest, EntryOperationsRefuseAbsentArguments) {
  // One absent argument is enough for a refusal, and the count below shows that no half-filled row
  // was written.
  EXPECT_FALSE(store().insertPlayHistroy(std::nullopt, timeAt(1)));
  EXPECT_FALSE(store().insertPlayHistroy("t", std::nullopt));
  EXPECT_FALSE(store().updatePlayHistroy(std::nullopt, timeAt(1)));
  EXPECT_FALSE(store().updatePlayHistroy("t", std::nullopt));
  EXPECT_EQ(store().querryPlayHistoryRecordByMediaId(std::nullopt), nullptr);
  EXPECT_EQ(rowCount("PlayHistory"), 0);

  EXPECT_TRUE(store().insertPlayHistroy("t", timeAt(1)));
  // A second insert under the same key is refused and does not overwrite; a new time needs an
  // update. The file therefore ends up with timeAt(3), not timeAt(2).
  EXPECT_FALSE(store().insertPlayHistroy("t", timeAt(2)));
  EXPECT_TRUE(store().updatePlayHistroy("t", timeAt(3)));
  SQLite::Database db = rawDataBase();
  EXPECT_EQ(db.execAndGet("SELECT startPlayTime FROM PlayHistory WHERE hashId = 't'").getString(), timeAt(3));
  EXPECT_TRUE(store().deletePlayHistoryByTaskId("t"));
  EXPECT_EQ(rowCount("PlayHistory"), 0);
}

TEST_F(PlayHistoryStoreTest, ListedEntriesCarryTheirTaskAndPosition) {
  // The film starts earlier and so must be listed second. Its 42.5 s come back as 42.0, because
  // positions are stored in whole seconds.
  recordPlay(title("film", 1, "movie"), "film-1", 42.5, timeAt(1));
  recordPlay(title("show", 4), "show-3", 600, timeAt(2));

  auto entries = store().querryAllPlayHistoryRecord();
  ASSERT_EQ(entries.size(), 2u);
  const PlayHistoryInfo& show = *entries[0];
  EXPECT_EQ(show.hashId, "show-3");
  EXPECT_EQ(show.mediaId, "show");
  EXPECT_EQ(show.mediaName, "Title show 3");
  EXPECT_EQ(show.mediaType, "tv");
  EXPECT_EQ(show.taskName, "3");
  EXPECT_EQ(show.ksp, "ksp://show-3");
  EXPECT_EQ(show.playUrl, "http://p/show-3");
  EXPECT_EQ(show.startPlayTime, timeAt(2));
  EXPECT_EQ(show.playPositionTime, 600.0);
  EXPECT_EQ(entries[1]->mediaName, "Title film");
  EXPECT_EQ(entries[1]->playPositionTime, 42.0);

  auto one = store().querryPlayHistoryRecordByMediaId(std::string("show"));
  ASSERT_NE(one, nullptr);
  // Comparing the archived forms checks in one step that the lookup by media id fills an entry
  // just as the full list does.
  EXPECT_EQ(one->archive(), show.archive());
  EXPECT_EQ(store().querryPlayHistoryRecordByMediaId(std::string("unknown")), nullptr);
  EXPECT_TRUE(store().isPlayHistroyExist("show"));
  EXPECT_FALSE(store().isPlayHistroyExist("unknown"));
}

TEST_F(PlayHistoryStoreTest, EntryWithoutTaskOrPositionKeepsOnlyKeyAndTime) {
  // The two entries are incomplete in different ways: orphan has no task row, while nopos-1 has
  // its task but no position. Either gap leaves the media fields and the position unset, so an
  // entry is filled in only when both rows exist.
  store().insertPlayHistroy("orphan", timeAt(5));
  store().insertOneMediaEntity(*title("nopos", 1));
  store().insertPlayHistroy("nopos-1", timeAt(4));

  auto entries = store().querryAllPlayHistoryRecord();
  ASSERT_EQ(entries.size(), 2u);
  for (const auto& info : entries) {
    EXPECT_EQ(info->mediaId, "") << info->hashId;
    EXPECT_EQ(info->mediaName, "") << info->hashId;
    EXPECT_FALSE(info->playPositionTime.has_value()) << info->hashId;
  }
  EXPECT_EQ(entries[0]->hashId, "orphan");
  EXPECT_EQ(entries[1]->startPlayTime, timeAt(4));
  // The entry and its task row are both there, yet without a position the lookup by media id finds
  // nothing. Code that inserts an entry has to store a position too if the title is to be found
  // this way.
  EXPECT_EQ(store().querryPlayHistoryRecordByMediaId(std::string("nopos")), nullptr);
}

TEST_F(PlayHistoryStoreTest, ANewTitleBeyondTheLimitPushesOutTheOldestWithItsTasks) {
  // Fills the store exactly to its limit of 24, with two tasks for each title and rising start
  // times, so that t0 is the oldest and the next to go.
  for (int i = 0; i < DBServicePlayHistory::kMaxHistoryCount; ++i)
    recordPlay(title("t" + std::to_string(i), 2), "t" + std::to_string(i) + "-1", 10, timeAt(i));
  ASSERT_EQ(store().querryAllPlayHistoryRecord().size(), 24u);

  recordPlay(title("new", 2), "new-2", 10, timeAt(100));
  std::vector<std::string> keys = listedKeys();
  ASSERT_EQ(keys.size(), 24u);
  EXPECT_EQ(keys.front(), "new-2");
  EXPECT_EQ(keys.back(), "t1-1");
  EXPECT_FALSE(store().isPlayHistroyExist("t0"));
  EXPECT_EQ(taskCount(*store().queryMediaEntityByMediaId("t0")), 0u);
  EXPECT_EQ(store().queryPlayedPosition("t0-1"), 10);   // positions are never pruned
  // 24 titles with two tasks each: the two rows of t0 went as the two of the new title came.
  EXPECT_EQ(rowCount("MediaTask"), 48);
}

TEST_F(PlayHistoryStoreTest, PruningKeepsTheNewestTwentyThree) {
  // The start times rise from k0 to k29. Keeping 23 of 30 removes k0 to k6, so the oldest time
  // left is timeAt(7). The result is one below the limit of 24, which leaves room for one new
  // entry.
  for (int i = 0; i < 30; ++i) store().insertPlayHistroy("k" + std::to_string(i), timeAt(i));
  EXPECT_TRUE(store().checkAnddeleteOutdatedPlayHistory());
  EXPECT_EQ(rowCount("PlayHistory"), 23);
  SQLite::Database db = rawDataBase();
  EXPECT_EQ(db.execAndGet("SELECT min(startPlayTime) FROM PlayHistory").getString(), timeAt(7));

  EXPECT_TRUE(store().checkAnddeleteOutdatedPlayHistory());   // below the limit: nothing goes
  EXPECT_EQ(rowCount("PlayHistory"), 23);
}

TEST_F(PlayHistoryStoreTest, AnotherEpisodeReplacesTheTitlesEntryAndMovesItUp) {
  // Title a is played before and after b, with a different episode each time. Its one entry must
  // change from a-1 to a-2 and move above b, while the two episodes keep separate positions.
  recordPlay(title("a", 3), "a-1", 30, timeAt(1));
  recordPlay(title("b", 1), "b-1", 40, timeAt(2));
  recordPlay(title("a", 3), "a-2", 50, timeAt(3));

  EXPECT_EQ(listedKeys(), (std::vector<std::string>{"a-2", "b-1"}));
  EXPECT_EQ(store().queryPlayedPosition("a-1"), 30);
  EXPECT_EQ(store().queryPlayedPosition("a-2"), 50);

  recordPlay(title("a", 3), "a-2", 75.4, timeAt(4));   // same episode again
  EXPECT_EQ(store().queryPlayedPosition("a-2"), 75);
  EXPECT_EQ(rowCount("PlayHistory"), 2);
  // Three tasks of a and one of b: playing a title again replaces its list and does not add a
  // second copy.
  EXPECT_EQ(rowCount("MediaTask"), 4);
}

TEST_F(PlayHistoryStoreTest, AFailureAnywhereInARecordingLeavesTheStoreAsItWas) {
  // With the store full, playing a new title also has to prune the oldest, so the faults below can
  // strike that step too. Title t5 gets the position 10 + 5 = 15, which is checked at the end.
  for (int i = 0; i < DBServicePlayHistory::kMaxHistoryCount; ++i)
    recordPlay(title("t" + std::to_string(i), 2), "t" + std::to_string(i) + "-1", 10 + i, timeAt(i));
  // Each fault is the event of a trigger that aborts one step of a recording, and the task played
  // decides whether that step is reached. For example, t5-1 already has a position and goes
  // through the UPDATE on PlayPosition, while t5-2 has none and goes through the INSERT.
  struct Case { const char* fault; const char* mediaid; const char* hashId; };
  const Case cases[] = {
      {"BEFORE DELETE ON MediaTask", "t5", "t5-2"},
      {"BEFORE INSERT ON MediaTask WHEN NEW.num = 2", "t5", "t5-2"},
      {"BEFORE INSERT ON PlayPosition", "t5", "t5-2"},
      {"BEFORE UPDATE ON PlayPosition", "t5", "t5-1"},
      {"BEFORE DELETE ON PlayHistory", "t5", "t5-2"},
      {"BEFORE DELETE ON PlayHistory", "new", "new-1"},   // pruning the oldest title
      {"BEFORE INSERT ON PlayHistory", "t5", "t5-2"},
      {"BEFORE INSERT ON PlayHistory", "new", "new-1"},
  };
  SQLite::Database db = rawDataBase();
  const std::string before = tablesText(db);
  for (const auto& c : cases) {
    // RAISE(ABORT) undoes only the statement that fired the trigger and leaves the transaction
    // open. The steps before it stay written unless the recording itself rolls them back, which is
    // what the comparison below shows.
    db.exec(std::string("CREATE TRIGGER fault ") + c.fault + " BEGIN SELECT RAISE(ABORT, 'injected'); END");
    EXPECT_FALSE(store().recordPlay(*title(c.mediaid, 2), c.hashId, 99, timeAt(200))) << c.fault;
    // The next case creates a trigger of the same name, which SQLite refuses while this one
    // exists.
    db.exec("DROP TRIGGER fault");
    EXPECT_EQ(tablesText(db), before) << c.fault << " playing " << c.hashId;
  }
  auto older = store().querryPlayHistoryRecordByMediaId(std::string("t5"));
  ASSERT_NE(older, nullptr);
  EXPECT_EQ(older->hashId, "t5-1");
  EXPECT_EQ(older->mediaName, "Title t5 1");
  EXPECT_EQ(older->playPositionTime, 15);
}

// A process killed in the middle of a recording: the next connection finds
// the store as it was before the recording began.
TEST_F(PlayHistoryStoreTest, AProcessKilledInsideARecordingLeavesTheOlderEntry) {
  recordPlay(title("a", 2), "a-1", 30, timeAt(1));
  recordPlay(title("b", 1), "b-1", 40, timeAt(2));
  std::string before;
  {
    // This connection closes at the end of the block, before the fork, because an open SQLite
    // connection must not be carried into a child process.
    SQLite::Database db = rawDataBase();
    before = tablesText(db);
    // The last statement of the recording never ends: a join of four
    // thousand-row tables is counted first.
    db.exec("CREATE TABLE big (n INTEGER)");
    // The recursive query fills big with the numbers 1 to 1000. Joined with itself four times it
    // gives 1000^4, or 10^12, rows to count, far more than can be done within the waits below.
    db.exec("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000) "
            "INSERT INTO big SELECT x FROM c");
    // An ordinary trigger is kept in the database file, so it also fires for the connection on
    // which the child records.
    db.exec("CREATE TRIGGER stall BEFORE INSERT ON PlayHistory BEGIN "
            "SELECT count(*) FROM big w, big x, big y, big z; END");
  }
  const pid_t child = ::fork();
  if (child == 0) {
    // The child stays in this call until it is killed. Should the call return, _exit ends the
    // process without exit handlers, so the child does not run on into the parent's part of the
    // test.
    store().recordPlay(*title("a", 2), "a-2", 99, timeAt(3));
    ::_exit(0);
  }
  ASSERT_GT(child, 0);
  // The child holds the write lock once its transaction has written.
  bool writing = false;
  // Up to 2000 tries with 10 ms between them give the child about 20 s to begin writing.
  for (int i = 0; i < 2000 && !writing; ++i) {
    try {
      // BEGIN IMMEDIATE asks for the write lock at once, and the busy timeout of 0 makes it throw
      // straight away if the child holds it. When it succeeds, the ROLLBACK hands the lock back so
      // that the child can take it.
      SQLite::Database probe(KesFilePathManager::sharedInstance().dataBaseFilePath(), SQLite::OPEN_READWRITE, 0);
      probe.exec("BEGIN IMMEDIATE");
      probe.exec("ROLLBACK");
      ::usleep(10000);
    } catch (const SQLite::Exception&) {
      writing = true;
    }
  }
  ::usleep(200000);   // on into the stalled statement
  ::kill(child, SIGKILL);
  // Waiting for the child to end makes sure that its file locks are gone before the tables are
  // read again.
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(writing) << "the child never began its recording";
  // This is false if the child reached _exit, meaning that the recording ended before the kill and
  // nothing was interrupted.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child was killed inside the recording";

  // SQLite discards what the killed transaction left behind when the file is next used; no repair
  // step is called here.
  SQLite::Database db = rawDataBase();
  db.exec("DROP TRIGGER stall");
  db.exec("DROP TABLE big");
  EXPECT_EQ(tablesText(db), before);
  EXPECT_EQ(listedKeys(), (std::vector<std::string>{"b-1", "a-1"}));
}

TEST_F(PlayHistoryStoreTest, ClearingKeepsPositions) {
  recordPlay(title("a", 2), "a-2", 321, timeAt(1));
  // Clearing empties the entries and the task lists. The position is found under its own hashId
  // and needs neither of them.
  EXPECT_TRUE(store().deleteAllHistoryRecords());
  EXPECT_TRUE(store().querryAllPlayHistoryRecord().empty());
  EXPECT_EQ(rowCount("MediaTask"), 0);
  EXPECT_FALSE(store().isPlayHistroyExist("a"));
  EXPECT_EQ(store().queryPlayedPosition("a-2"), 321);
}

TEST_F(PlayHistoryStoreTest, AnUnreachableFileGivesTheAnswersOfAMissingRow) {
  recordPlay(title("a", 1), "a-1", 9, timeAt(1));
  // SQLite creates a missing file but not missing folders, so opening fails. The play was recorded
  // under the old path first, so the answers below come from the failed opening and not from a
  // store that had nothing in it.
  store().setDataBaseFilePath(home.dir() + "/no/such/folder/db.sqlite");
  auto& s = store();
  EXPECT_EQ(s.queryPlayedPosition("a-1"), 0);
  EXPECT_FALSE(s.isPlayedPositionExist("a-1"));
  EXPECT_FALSE(s.isPlayHistroyExist("a"));
  EXPECT_TRUE(s.querryAllPlayHistoryRecord().empty());
  EXPECT_EQ(s.querryPlayHistoryRecordByMediaId(std::string("a")), nullptr);
  EXPECT_EQ(taskCount(*s.queryMediaEntityByMediaId("a")), 0u);
  // Pruning answers true, as it does for a store below its limit, while the writes that follow
  // must answer false.
  EXPECT_TRUE(s.checkAnddeleteOutdatedPlayHistory());
  // The calls are only wrapped here and run in the loop below, where the name tells which of them
  // wrongly succeeded.
  const std::pair<const char*, std::function<bool()>> writes[] = {
      {"insert position", [&] { return s.insertPlayedPosition("x", 1); }},
      {"update position", [&] { return s.updatePlayedPosition("a-1", 1); }},
      {"insert tasks", [&] { return s.insertOneMediaEntity(*title("x", 1)); }},
      {"delete tasks", [&] { return s.deleteOneMediaEntityByMediaId("a"); }},
      {"insert entry", [&] { return s.insertPlayHistroy("x", timeAt(2)); }},
      {"delete entries", [&] { return s.deletePlayHistoryByMediaId("a"); }},
      {"clear", [&] { return s.deleteAllHistoryRecords(); }},
  };
  for (const auto& [name, write] : writes) EXPECT_FALSE(write()) << name;
}
