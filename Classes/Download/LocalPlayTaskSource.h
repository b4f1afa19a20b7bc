// What the local play and preview operations need of the download manager:
// its tasks by hash id, the downloading one, a few task operations, and the
// start of a play of source type 1 (downloaded task). The download manager
// implements it; tests give a stand-in. Main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Download/LocalPlayTitle.h"

class LocalPlayTaskSource {
 public:
  // A task's values as the local play reads them.
  struct Task {
    std::string hashID;
    std::string taskID;         // episode name; empty after a restart
    std::string mediaID;
    std::string mediaName;      // the name shown for the task
    std::string mediaType;      // channel key
    std::string localDirName;
    std::string M3U8FileName;
    int downloadState = 0;      // 1 downloading, 2 paused, 3 waiting, 4 complete, 5 failed
  };

  virtual ~LocalPlayTaskSource() = default;

  virtual std::optional<Task> taskWithHashId(const std::string& hashId) const = 0;
  virtual std::optional<std::string> downloadingTaskHashId() const = 0;
  // A copy of the segment names still to fetch, taken under the list's lock.
  virtual std::vector<std::string> copyNeededList(const std::string& hashId) const = 0;

  virtual void setDownloadStateInMemory(const std::string& hashId, int state) = 0;
  virtual void pauseDownloadWithOutStratingNext(const std::string& hashId) = 0;
  virtual void downloadUncompletedTS(const std::string& hashId) = 0;

  // Starts the play of a downloaded task with the title and no task (the
  // player of source type 1, made by the player side) and answers the play,
  // held while it runs; null when none started.
  virtual std::shared_ptr<void> playLocalTitle(const LocalPlayTitle& title) = 0;
};
