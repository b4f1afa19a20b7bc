// The base of the screens the detail page pushes (comments, plot, stills):
// the grey page with the top bar whose back button pops the screen.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Classes/Common/BaseViewController.h"

class NavigationView;

class MediaSubScreenViewController : public BaseViewController {
 public:
  std::shared_ptr<NavigationView> navigationView;

  void viewDidLoad() override;
  virtual std::string screenTitle() const { return ""; }
  virtual void backBtnPressed();
};
