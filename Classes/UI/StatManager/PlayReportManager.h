// The play-quality reports of one player view: it takes the player's events
// and hands each, in a fixed order, to the first-buffer, drag-buffer, stall
// and watch-time reporters. Switched off (setValidate false) for adverts and
// downloaded files, when every event but the switches is ignored.
// Thread: main thread; the manager takes no lock, each reporter its own.
// Ownership: the player view owns the manager; the movie player is not
// retained.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/StatManager/PlayReportDragBuffer.h"
#include "Classes/UI/StatManager/PlayReportFirstBuffer.h"
#include "Classes/UI/StatManager/PlayReportHalt.h"
#include "Classes/UI/StatManager/PlayReportWath.h"

class PlayReportMoviePlayer;

class PlayReportManager {
 public:
  PlayReportManager();

  std::shared_ptr<PlayReportFirstBuffer> reportFirstBuffer;
  std::shared_ptr<PlayReportDragBuffer> reportDragBuffer;
  std::shared_ptr<PlayReportHalt> reportHalt;
  std::shared_ptr<PlayReportWath> reportWatch;
  bool ipLoaded = false;

  void setValidate(bool on) { validate_ = on; }
  bool validate() const { return validate_; }
  void setMoviePlayer(std::weak_ptr<PlayReportMoviePlayer> player) { moviePlayer_ = std::move(player); }
  std::shared_ptr<PlayReportMoviePlayer> moviePlayer() const { return moviePlayer_.lock(); }

  void reset();
  void startPlay(double position, const std::string& mediaHashId);
  void beginBuffering(double position);
  void endBuffering();
  void stopPlayer(double position);
  void playFailed(double position);
  void beginDragLastPos(float position, float lastBufferPos);
  void onDragPlay(float target);
  void dragEnd();
  void onAppEnterBack();
  void onAppActive() {}

 private:
  // Until the player's media server is known, each event asks again.
  void setMoviePlayerIp();

  bool validate_ = true;
  std::weak_ptr<PlayReportMoviePlayer> moviePlayer_;
};
