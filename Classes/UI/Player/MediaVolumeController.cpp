/*
 * Connects the volume view and the system volume, passing each side's changes to the other. A
 * level picked in the view goes to the system, whose announcement then moves the view as well.
 */
#include "Classes/UI/Player/MediaVolumeController.h"

#include "Classes/UI/Player/PlayerBarNotification.h"

std::shared_ptr<MediaVolumeController> MediaVolumeController::create() {
  std::shared_ptr<MediaVolumeController> controller(new MediaVolumeController());
  controller->mediaVolume = std::make_unique<MediaVolume>();
  controller->view = std::make_shared<MediaVolumeView>();
  controller->view->wire();
  // Both delegates are weak pointers taken from the shared_ptr, so this wiring cannot be done in
  // the constructor.
  controller->mediaVolume->delegate = controller;
  controller->view->delegate = controller;
  controller->view->setVolume(controller->mediaVolume->volume());
  return controller;
}

void MediaVolumeController::mediaVolumeDidVolumeChanged(MediaVolume&, float level) { view->setVolume(level); }

void MediaVolumeController::mediaVolumeViewDidVolumeChanged(MediaVolumeView&, float level) {
  PlayerBarNotification::post(true, std::nullopt);
  mediaVolume->setVolume(level);
}
