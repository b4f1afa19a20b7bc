/*
 * Passes the events of one player to four reporters and supplies them with the hash id and server
 * address. startPlay opens a play, buffering and drag events update it, and stopPlayer or
 * playFailed closes it. The reporters hold the state of the play, while the manager keeps the
 * on/off switch, the player and whether the address is known.
 */
#include "Classes/UI/StatManager/PlayReportManager.h"

#include "Classes/UI/StatManager/PlayReportMoviePlayer.h"
#include "Platform/Foundation/ThreadCheck.h"

// reportWatch shares the stall reporter to read its counters. Members are initialised in
// declaration order, so reportHalt must stay declared before reportWatch.
PlayReportManager::PlayReportManager()
    : reportFirstBuffer(std::make_shared<PlayReportFirstBuffer>()),
      reportDragBuffer(std::make_shared<PlayReportDragBuffer>()),
      reportHalt(std::make_shared<PlayReportHalt>()),
      reportWatch(std::make_shared<PlayReportWath>(reportHalt)) {}

// Takes the last address, the newest in the log, and stops asking once it has one. A vanished
// player or an empty log leaves ipLoaded false, so the next event tries again.
void PlayReportManager::setMoviePlayerIp() {
  if (ipLoaded) return;
  auto player = moviePlayer_.lock();
  if (!player) return;
  auto addresses = player->accessLogServerAddresses();
  if (addresses.empty()) return;
  reportFirstBuffer->setIp(addresses.back());
  reportDragBuffer->setIp(addresses.back());
  reportHalt->setIp(addresses.back());
  ipLoaded = true;
}

void PlayReportManager::reset() {
  if (!validate_) return;
  // Cleared together with the reporters' addresses; left true, it would keep setMoviePlayerIp from
  // filling them in again.
  ipLoaded = false;
  reportFirstBuffer->reset();
  reportDragBuffer->reset();
  reportHalt->reset();
  reportWatch->reset();
}

// Every reporter knows the hash id before any of them starts.
void PlayReportManager::startPlay(double position, const std::string& mediaHashId) {
  KES_CHECK_MAIN_THREAD();
  if (!validate_) return;
  reportFirstBuffer->setMediaHashId(mediaHashId);
  reportDragBuffer->setMediaHashId(mediaHashId);
  reportHalt->setMediaHashId(mediaHashId);
  reportWatch->setMediaHashId(mediaHashId);
  reportFirstBuffer->onStartPlay(static_cast<float>(position));
  reportHalt->onStartPlay();
  reportWatch->onStartPlay(position);
}

void PlayReportManager::beginBuffering(double position) {
  if (!validate_) return;
  setMoviePlayerIp();
  reportFirstBuffer->onBufferBegin();
  reportHalt->onBufferBegin(position);
}

void PlayReportManager::endBuffering() {
  if (!validate_) return;
  // Looked up before the reporters run, because this event may send reports that carry the
  // address.
  setMoviePlayerIp();
  reportFirstBuffer->onBufferEnd();
  reportDragBuffer->onBufferEnd();
  reportHalt->onBufferEnd();
}

// The stall reporter closes before the watch reporter reads its counters.
void PlayReportManager::stopPlayer(double position) {
  KES_CHECK_MAIN_THREAD();
  if (!validate_) return;
  setMoviePlayerIp();
  reportFirstBuffer->onStopPlayer();
  reportDragBuffer->onStopPlayer();
  reportHalt->onStopPlayer();
  reportWatch->onStopPlayer(position);
}

void PlayReportManager::playFailed(double position) {
  KES_CHECK_MAIN_THREAD();
  if (!validate_) return;
  setMoviePlayerIp();
  reportFirstBuffer->onPlayFailed();
  reportDragBuffer->onPlayFailed();
  // As on a stop, this closes an open stall first, so that the watch report below counts it.
  reportHalt->onPlayFailed();
  reportWatch->onPlayFailed(position);
}

void PlayReportManager::beginDragLastPos(float position, float lastBufferPos) {
  if (!validate_) return;
  setMoviePlayerIp();
  reportDragBuffer->onDragBegin(position, lastBufferPos);
  // Ends an open stall as unfinished, since the buffering from here on is put down to the drag.
  reportHalt->onDragBegin();
}

void PlayReportManager::onDragPlay(float target) {
  if (!validate_) return;
  setMoviePlayerIp();
  reportDragBuffer->onDrag(target);
  reportHalt->onDrag();
}

void PlayReportManager::dragEnd() {
  if (!validate_) return;
  setMoviePlayerIp();
  reportDragBuffer->onDragEnd();
  reportHalt->onDragEnd();
}

void PlayReportManager::onAppEnterBack() {
  if (!validate_) return;
  // Just the first-buffer wait ends here; drag, stall and watch time carry on through the
  // background.
  reportFirstBuffer->onAppEnterBack();
}
