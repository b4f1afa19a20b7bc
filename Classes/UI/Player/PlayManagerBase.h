// The base of the play managers: one per kind of source, at most one player
// at a time.
#pragma once

class PlayManagerBase {
 public:
  virtual ~PlayManagerBase() = default;
  int movieSrcType = 0;
  virtual void exitPlay() {}
};
