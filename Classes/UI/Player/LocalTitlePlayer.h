// The player side of playing a downloaded task. The download manager only
// knows a hook that takes a title; install() sets that hook to make the play
// manager of source type 1, start it with the title as a one-task media
// record, and tell the download manager when that player closes. The launch
// wiring installs it once; the hook owns it. Main thread.
#pragma once

#include <memory>

#include "Classes/Download/LocalPlayTitle.h"
#include "Classes/UI/Player/MoviePlayerDelegate.h"

class DownloadManager;
class PlayManagerBase;

class LocalTitlePlayer : public MoviePlayerDelegate, public std::enable_shared_from_this<LocalTitlePlayer> {
 public:
  static void install(DownloadManager& downloads);

  explicit LocalTitlePlayer(DownloadManager& downloads) : downloads_(downloads) {}
  std::shared_ptr<PlayManagerBase> play(const LocalPlayTitle& title);
  void didMoviePlayerExist(PlayManagerBase& manager, bool mediaPlayed) override;

 private:
  DownloadManager& downloads_;
};
