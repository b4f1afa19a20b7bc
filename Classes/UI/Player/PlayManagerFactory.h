// Makes the play manager of a source type and remembers the current one.
#pragma once

#include <memory>

#include "Classes/UI/Player/PlayManagerBase.h"

class PlayManagerFactory {
 public:
  static PlayManagerFactory& shareInstance();
  std::shared_ptr<PlayManagerBase> currentManager() const { return current_.lock(); }
  void setCurrentManager(const std::shared_ptr<PlayManagerBase>& manager) { current_ = manager; }

 private:
  PlayManagerFactory() = default;
  std::weak_ptr<PlayManagerBase> current_;   // the caller keeps the manager
};

// The current play manager, or nullptr.
std::shared_ptr<PlayManagerBase> currentPlayManager();
