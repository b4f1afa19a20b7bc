// A throw-away application home for one test: Documents and Caches live
// below a fresh temporary folder that is removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Platform/Foundation/AppFolders.h"

class TempHome {
 public:
  TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kes-utility-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    dir_ = made ? made : "";
    kes::AppFolders::setHome(dir_);
    kes::AppFolders::ensureExist();
  }
  ~TempHome() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::string& dir() const { return dir_; }
  std::string documents() const { return dir_ + "/Documents"; }
  std::string caches() const { return dir_ + "/Caches"; }

 private:
  std::string dir_;
};
