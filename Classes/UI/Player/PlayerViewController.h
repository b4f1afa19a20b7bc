// The full-screen controller a play manager presents over the application's
// root controller; its view is the manager's player view. Landscape only; it
// shows the status bar each time it is about to appear.
#pragma once

#include "Platform/UIKit/ViewController.h"

class PlayerViewController : public kes::ViewController {
 public:
  void viewWillAppear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(kes::InterfaceOrientation orientation) const override;
};
