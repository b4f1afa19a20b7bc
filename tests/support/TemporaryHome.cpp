/*
 * Points the process-wide app folders at a newly made unique folder, and deletes that folder on
 * destruction.
 */
#include "tests/support/TemporaryHome.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Platform/Foundation/AppFolders.h"

namespace kes::test {

TemporaryHome::TemporaryHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kes-home-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  dir_ = made ? made : "";
  AppFolders::setHome(dir_);
  AppFolders::ensureExist();
}

TemporaryHome::~TemporaryHome() {
  // With an error_code, a failed removal is not thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

}  // namespace kes::test
