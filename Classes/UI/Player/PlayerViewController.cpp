/*
 * Restores the status bar before the player appears and accepts only the two landscape
 * orientations.
 */
#include "Classes/UI/Player/PlayerViewController.h"

#include "Platform/UIKit/Application.h"

void PlayerViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // The application object may be missing, in which case the status bar is left alone.
  if (auto* app = kes::Application::sharedApplication()) app->setStatusBarHidden(false);
}

bool PlayerViewController::shouldAutorotateToInterfaceOrientation(kes::InterfaceOrientation orientation) const {
  return orientation == kes::InterfaceOrientation::LandscapeLeft ||
         orientation == kes::InterfaceOrientation::LandscapeRight;
}
