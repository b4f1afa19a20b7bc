// Stalls: a buffering during normal playback, neither the first buffering
// after the start nor one caused by or during a drag. Each stall is one
// "stuck" report; the count and summed length feed the watch-time report.
// Main thread, as the play-report manager that feeds it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class PlayReportHalt {
 public:
  bool firstBuffer = true;
  bool draged = false;
  bool draging = false;
  bool haltStart = false;
  double haltStartTm = 0;
  double haltPos = 0;
  std::optional<std::string> ip;
  std::string mediaHashId;
  int32_t haltCount = 0;
  double haltTotal = 0;   // seconds

  void reset();
  void resetParams();
  void setIp(const std::string& address);
  void setMediaHashId(const std::string& hashId);
  void onStartPlay();
  void onBufferBegin(double position);
  void onBufferEnd();
  void onDragBegin();
  void onDrag();
  void onDragEnd();
  void onStopPlayer();
  void onPlayFailed();

  // The stalls reported since the start and their length in seconds.
  std::pair<int32_t, double> counters();

 private:
  void closeOpenStall(int ok);
  void resetParamsLocked();
};
