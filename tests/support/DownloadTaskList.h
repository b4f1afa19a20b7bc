// A download page's task list with nothing behind it: the page shows the
// tasks it is given, and its buttons do nothing. For benchmarks that time
// the page itself.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/Download/TaskControlDelegate.h"
#include "tests/support/ClientFixture.h"

namespace kes::test {

struct DownloadTaskList : TaskControlDelegate {
  std::vector<MediaDownloadDisplayInfo> list;
  void startTask(const std::string&) override {}
  void pauseTask(const std::string&) override {}
  void deleteTask(const std::string&) override {}
  void previewTask(const std::string&) override {}
  std::vector<MediaDownloadDisplayInfo> queryTaskDisplayInfo() const override { return list; }
};

// The address of the fixture service's poster number picture (1 to 30).
inline std::string fixturePosterUrl(int picture) {
  char name[32];
  std::snprintf(name, sizeof name, "/pic/p%02d.jpg", picture);
  return fixture().baseUrl() + name;
}

}  // namespace kes::test
