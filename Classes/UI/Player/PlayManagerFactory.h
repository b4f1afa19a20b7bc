// Makes the play manager of a source type and remembers the current one,
// which it does not own: the caller keeps the manager it asked for. Making a
// manager first exits the current one, so at most one player exists.
// Source types: 1 a downloaded task, 2 movie, 3 tv, 4 variety, 5 cartoon,
// 6 entertainments, 7 sport, 8 a list of stream addresses.
// Main thread only, as the players are.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/Player/PlayManagerBase.h"

class PlayManagerFactory {
 public:
  static constexpr int kFirstSourceType = 1;
  static constexpr int kLastSourceType = 8;

  static PlayManagerFactory& shareInstance();

  // nullptr for a type outside 1 to 8 (the current manager is exited all the same).
  std::shared_ptr<PlayManagerBase> createManagerByMovieSrcType(int movieSrcType);

  std::shared_ptr<PlayManagerBase> currentManager() const { return current_.lock(); }
  void setCurrentManager(const std::shared_ptr<PlayManagerBase>& manager) { current_ = manager; }

 private:
  PlayManagerFactory() = default;
  std::weak_ptr<PlayManagerBase> current_;   // the caller keeps the manager
};

// The current play manager, or nullptr.
std::shared_ptr<PlayManagerBase> currentPlayManager();

// The source type of a channel key: "movie" 2, "tv" 3, "variety" 4,
// "cartoon" 5, "entertainments" 6, "sport" 7, anything else 0.
int movieSrcTypeForMediaType(const std::string& mediaType);
