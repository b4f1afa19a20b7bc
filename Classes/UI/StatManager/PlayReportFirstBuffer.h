// The first buffering of a play: from the start to the first buffer end (or
// the stop, the failure or the background that came first). At most one
// "fbuffer" report per start. Main thread, as the play-report manager that feeds it.
#pragma once

#include <optional>
#include <string>

class PlayReportFirstBuffer {
 public:
  bool reported = false;
  bool startBuffer = false;
  float playPos = 0;
  double startPlayTm = 0;
  std::optional<std::string> ip;
  std::string mediaHashId;

  void reset();
  void resetParams();
  void setIp(const std::string& address);
  void setMediaHashId(const std::string& hashId);
  void onStartPlay(float position);
  void onBufferBegin() {}
  void onBufferEnd();
  void onStopPlayer();
  void onPlayFailed();
  void onAppEnterBack();

 private:
  void close(int ok);
  void resetParamsLocked();
};
