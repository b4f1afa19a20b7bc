// The buffering after a drag of the progress slider: from the touch on the
// slider until playback can go on. One "dbuffer" report per drag, none for a
// drag to a target below 3 s. Main thread, as the play-report manager that feeds it.
#pragma once

#include <optional>
#include <string>

class PlayReportDragBuffer {
 public:
  static constexpr float kShortestReportedTarget = 3.0f;

  bool dragHappened = false;
  bool isDraging = false;
  float prePlayPos = 0;
  float preBufferData = 0;
  float dragPlayPos = 0;
  double dragStartTm = 0;
  std::string mediaHashId;
  std::optional<std::string> ip;

  void reset();
  void resetParams();
  void setIp(const std::string& address);
  void setMediaHashId(const std::string& hashId);
  void onDragBegin(float position, float lastBufferPos);
  void onDrag(float target);
  void onDragEnd();
  void onBufferEnd();
  void onStopPlayer();
  void onPlayFailed();

 private:
  void close(int ok);
  void report(int ok);
  void resetParamsLocked();
};
