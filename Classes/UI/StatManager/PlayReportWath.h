// The watch time of a play: where it started and ended, how long it ran on
// the wall clock and the stalls it had. One "playtm" report per start.
// Main thread, as the play-report manager that feeds it.
#pragma once

#include <memory>
#include <string>

class PlayReportHalt;

class PlayReportWath {
 public:
  explicit PlayReportWath(std::shared_ptr<PlayReportHalt> halt);

  bool reported = false;
  double startPlayPos = 0;
  double endPlayPos = 0;
  double startPlayTm = 0;
  std::shared_ptr<PlayReportHalt> reportHalt;
  std::string mediaHashId;

  void reset();
  void resetParams();
  void setMediaHashId(const std::string& hashId);
  void onStartPlay(double position);
  void onStopPlayer(double position);
  void onPlayFailed(double position);

 private:
  void close(double position);
  void resetParamsLocked();
  bool startSeen_ = false;   // a start since the reporter was made
};
