// Told by the play-history page that its back button was pressed; the
// main screen slides the page out.
#pragma once

class PlayHistoryViewController;

class PlayHistoryViewDelegate {
 public:
  virtual ~PlayHistoryViewDelegate() = default;
  virtual void onBackwardFromPlayHistoryButtonTaped(PlayHistoryViewController& page) {}
};
