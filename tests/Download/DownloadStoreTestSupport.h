// A throw-away application home on the virtual clock for the download-store
// tests, with raw looks into the database files.
#pragma once

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Download/DBServiceMediaDownload.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/RunLoop.h"

class DownloadStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kes-dlstore-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    kes::AppFolders::setHome(home_);
    kes::AppFolders::ensureExist();
    KesFilePathManager::sharedInstance().createPathsIfNotExists();
    kes::RunLoop::main().bindToCurrentThread();
    kes::RunLoop::main().useVirtualClock();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }

  // The shared service, pointed at this test's home (as when it is made).
  DBServiceMediaDownload& openService() {
    auto& service = DBServiceMediaDownload::sharedInstance();
    service.reinitialize();
    return service;
  }

  std::string documents() const { return home_ + "/Documents"; }
  std::string dataBaseFile() const { return documents() + "/iKestrovaPad.db.sqlite"; }
  std::string oldDataBaseFile() const { return documents() + "/history.db.sqlite"; }

  // The columns of one row, each as SQL quote() shows it: 'text', a number or NULL.
  static std::vector<std::string> quotedRow(const std::string& file, const std::string& hashId) {
    static const char* kColumns[] = {"hashId", "mediaName", "mediaID", "mediaType", "downloadTsUrl",
                                     "downloadM3u8Url", "downloadState", "downTSCount", "tsCountForM3u8",
                                     "localDirName", "startDownloadTime", "changeStateTime", "mediaSize",
                                     "downloadSize", "downloadPercent", "m3u8FileName", "imageUrl"};
    std::string sql = "SELECT ";
    for (const char* column : kColumns) sql += std::string(sql.size() > 7 ? ", " : "") + "quote(" + column + ")";
    sql += " FROM LocalMedia WHERE hashId = ?";
    SQLite::Database db(file, SQLite::OPEN_READONLY);
    SQLite::Statement query(db, sql);
    query.bind(1, hashId);
    std::vector<std::string> row;
    if (!query.executeStep()) return row;
    for (int i = 0; i < query.getColumnCount(); ++i) row.push_back(query.getColumn(i).getString());
    return row;
  }

  std::string home_;
};
