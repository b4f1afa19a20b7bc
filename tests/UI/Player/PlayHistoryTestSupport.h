// The play-history store on a fresh database file in a temporary home, and
// the recording sequence the play managers run when a player closes.
#pragma once

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/Player/DBServicePlayHistory.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "tests/support/TemporaryHome.h"

class PlayHistoryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { store().reinitialize(); }

  static DBServicePlayHistory& store() { return DBServicePlayHistory::sharedInstance(); }

  static SQLite::Database rawDataBase() {
    return SQLite::Database(KesFilePathManager::sharedInstance().dataBaseFilePath(),
                            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, 1000);
  }

  static int rowCount(const std::string& table) {
    SQLite::Database db = rawDataBase();
    return db.execAndGet("SELECT count(*) FROM " + table).getInt();
  }

  // A title with `episodes` tasks keyed "<mediaid>-<n>" and named "<n>".
  static std::shared_ptr<MediaPageEntity> title(const std::string& mediaid, int episodes,
                                                const std::string& mtype = "tv") {
    auto media = std::make_shared<MediaPageEntity>();
    media->mid = media->mediaid = mediaid;
    media->mtype = mtype;
    media->name = "Title " + mediaid;
    media->tasksInfo = std::make_shared<MediaPageMultiTasksEntity>();
    for (int n = 1; n <= episodes; ++n) {
      auto task = std::make_shared<MediaPageTaskBaseInfoEntity>();
      task->mid = mediaid;
      task->hashid = mediaid + "-" + std::to_string(n);
      task->taskname = std::to_string(n);
      task->medianame = media->name;
      task->picurl = "http://pic/" + task->hashid;
      task->ksp = "ksp://" + task->hashid;
      task->durl = "http://d/" + task->hashid;
      task->purl = "http://p/" + task->hashid;
      task->mpurl = "http://mp/" + task->hashid;
      task->plots = "plot of " + task->hashid;
      media->tasksInfo->ksps.push_back(task);
    }
    return media;
  }

  // The tasks of a title; a title without tasksInfo has none.
  static size_t taskCount(const MediaPageEntity& media) {
    return media.tasksInfo ? media.tasksInfo->ksps.size() : 0;
  }
  static MediaPageTaskBaseInfoEntity& taskAt(const MediaPageEntity& media, size_t index) {
    auto task = media.tasksInfo ? media.tasksInfo->taskAt(index) : nullptr;
    if (!task) throw std::out_of_range("no task " + std::to_string(index));
    return *task;
  }

  // Minute m of one day as the stored time text; later minutes sort later.
  static std::string timeAt(int minute) {
    char text[32];
    std::snprintf(text, sizeof text, "2024-05-01 %02d:%02d:00", minute / 60, minute % 60);
    return text;
  }

  // What a play manager of titles does when its player closes.
  static void recordPlay(const std::shared_ptr<MediaPageEntity>& media, const std::string& hashId, double seconds,
                         const std::string& now) {
    EXPECT_TRUE(store().recordPlay(*media, hashId, seconds, now)) << hashId;
  }

  kes::test::TemporaryHome home;
};
