// Fills the download manager's list with idle tasks in the given states
// (no row, no run), for tests that only need the list's states.
#pragma once

#include <memory>
#include <vector>

#include "Classes/Download/DownloadManager.h"

namespace kes::test {

inline void setDownloadTaskStates(const std::vector<int>& states) {
  auto& list = DownloadManager::sharedInstance().mediaDownloadUnitsList;
  list.clear();
  int n = 0;
  for (int state : states) {
    auto task = std::make_shared<MediaDownloadTaskInfo>();
    task->hashID = task->localDirName = "task" + std::to_string(n++);
    task->downloadState = state;
    auto unit = MediaDownloadUnit::init();
    unit->setMediaTaskInfo(task);
    list.push_back(unit);
  }
}

}  // namespace kes::test
