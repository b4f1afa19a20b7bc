// Told by the play-history page when its back button is pressed; the page
// does not pop itself. Optional; main thread.
#pragma once

class PlayHistoryViewController;

class PlayHistoryViewDelegate {
 public:
  virtual ~PlayHistoryViewDelegate() = default;
  virtual void onBackwardFromPlayHistoryButtonTaped(PlayHistoryViewController& page) {}
};
