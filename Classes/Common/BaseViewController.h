// The base of the paged and menu screens' controllers. It only offers the
// two release operations a screen may use to give up its view and its
// data; both leave a line in the log naming the screen's class.
#pragma once

#include <string>

#include "Platform/UIKit/ViewController.h"

class BaseViewController : public kes::ViewController {
 public:
  // Drops the view; the next view() loads it again.
  void uiDataRelase();
  void logicDataRelase();

 protected:
  // The class of the screen, as the log lines name it.
  std::string className() const;
};
