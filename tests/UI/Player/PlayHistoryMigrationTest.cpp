/*
 * Checks how the history store brings a nine-column PlayHistory table to its two-column layout,
 * with the title and task data moved to MediaTask. Each migration test writes the old table
 * through its own connection, closes it, and calls reinitialize, which does the move. The result
 * is then read both through the store and by plain SQL. A repeated run must change nothing, and a
 * failed one must leave the old rows in place.
 */
#include "Classes/UI/Player/DBServicePlayHistory.h"

#include <gtest/gtest.h>

#include "PlayHistoryTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

// The previous history layout: one nine-column row per played task.
void makePreviousLayout(SQLite::Database& db) {
  // The fixture has already created the new table under the same name, so it has to go first. The
  // rows cover a missing task name, a quote in a title and missing links.
  db.exec("DROP TABLE PlayHistory");
  db.exec(
      "CREATE TABLE PlayHistory (hashId VARCHAR(200) PRIMARY KEY, taskId VARCHAR(200), mid VARCHAR(64), "
      "mediaName VARCHAR(200), mediaType VARCHAR(200), ksp VARCHAR(300), pUrl VARCHAR(300), "
      "startPlayTime VARCHAR(64), playPosition INTEGER)");
  db.exec(
      "INSERT INTO PlayHistory VALUES "
      "('h1', '3', 'm1', 'Show', 'tv', 'ksp://h1', 'http://p/h1', '2013-02-01 10:00:00', 0), "
      "('h2', NULL, 'm2', 'It''s a film', 'movie', 'ksp://h2', 'http://p/h2', '2013-02-02 10:00:00', 0), "
      "('h3', '1', 'm3', 'Other', 'tv', NULL, NULL, '2013-01-01 10:00:00', 0)");
}

int columnCount(SQLite::Database& db) {
  // LIMIT 0 fetches no row, but the statement still knows its columns, so this works on an empty
  // table too.
  SQLite::Statement query(db, "SELECT * FROM PlayHistory LIMIT 0");
  query.executeStep();
  return query.getColumnCount();
}

}  // namespace

TEST_F(PlayHistoryStoreTest, AFreshFileGetsTheThreeTables) {
  SQLite::Database db = rawDataBase();
  for (const char* table : {"PlayPosition", "MediaTask", "PlayHistory"})
    EXPECT_TRUE(db.tableExists(table)) << table;
  EXPECT_EQ(columnCount(db), 2);
}

TEST_F(PlayHistoryStoreTest, ThePreviousLayoutIsMigratedOnce) {
  {
    // The inner scope closes this connection before the store opens the file for its migration.
    SQLite::Database db = rawDataBase();
    makePreviousLayout(db);
    db.exec("INSERT INTO PlayPosition VALUES ('h1', 77)");
  }
  kes::test::LogCapture log;
  store().reinitialize();
  // The store logs the column count it found, which shows that the old layout was recognised.
  EXPECT_TRUE(log.contains("[resultSet columnCount] = 9"));

  SQLite::Database db = rawDataBase();
  EXPECT_EQ(columnCount(db), 2);
  SQLite::Statement entries(db, "SELECT hashId, startPlayTime FROM PlayHistory ORDER BY hashId");
  std::vector<std::pair<std::string, std::string>> got;
  while (entries.executeStep()) got.emplace_back(entries.getColumn(0).getString(), entries.getColumn(1).getString());
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{
                     {"h1", "2013-02-01 10:00:00"}, {"h2", "2013-02-02 10:00:00"}, {"h3", "2013-01-01 10:00:00"}}));

  std::shared_ptr<MediaPageEntity> film = store().queryMediaEntityByMediaId("m2");
  ASSERT_EQ(taskCount(*film), 1u);
  EXPECT_EQ(film->name, "It's a film");
  EXPECT_EQ(film->mtype, "movie");
  EXPECT_EQ(taskAt(*film, 0).taskname, "");   // a missing task name does not stop the move
  EXPECT_EQ(taskAt(*film, 0).purl, "http://p/h2");
  EXPECT_EQ(taskAt(*film, 0).picurl, "");
  // Each old row becomes one task row numbered 1, whichever title it belongs to.
  EXPECT_EQ(db.execAndGet("SELECT count(*) FROM MediaTask WHERE num = 1").getInt(), 3);
  // The position stored for h1 before the move survives it.
  EXPECT_EQ(rowCount("PlayPosition"), 1);

  // Only the entry whose task has a position is listed with its name.
  auto listed = store().querryAllPlayHistoryRecord();
  // Newest first: h2, h1, h3. Only h1 has a position, so only it gets a name, built from "Show"
  // and task "3".
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[1]->hashId, "h1");
  EXPECT_EQ(listed[1]->mediaName, "Show 3");
  EXPECT_EQ(listed[1]->playPositionTime, 77.0);
  EXPECT_EQ(listed[0]->mediaName, "");

  kes::test::LogCapture again;
  store().reinitialize();
  // Two columns mean there is nothing to move; a second copy would have doubled the rows or failed
  // on their keys.
  EXPECT_TRUE(again.contains("[resultSet columnCount] = 2"));
  EXPECT_EQ(rowCount("MediaTask"), 3);
  EXPECT_EQ(rowCount("PlayHistory"), 3);
}

TEST_F(PlayHistoryStoreTest, AFailedCopyLeavesThePreviousTableAsItWas) {
  {
    SQLite::Database db = rawDataBase();
    makePreviousLayout(db);
    // A task row already stored under an old key makes the copy fail.
    db.exec("INSERT INTO MediaTask (hashId, taskName, mediaID, mediaName, mediaType, num) "
            "VALUES ('h1', '3', 'm1', 'Show', 'tv', 1)");
  }
  kes::test::LogCapture log;
  store().reinitialize();
  EXPECT_TRUE(log.contains("迁移数据到MediaTask失败"));

  SQLite::Database db = rawDataBase();
  // Still the old layout with its three rows, so a later start can try again.
  EXPECT_EQ(columnCount(db), 9);
  EXPECT_EQ(rowCount("PlayHistory"), 3);
  // This is the row inserted above; no part of the failed copy stays behind.
  EXPECT_EQ(rowCount("MediaTask"), 1);
}
