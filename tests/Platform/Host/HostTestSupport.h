// A trivial program for the host tests: a window whose root view is grey
// with one red button that counts its taps.
#pragma once

#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Control.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"

namespace kes::testing {

// Builds its window at launch and from then on only records what the application reports, so a
// test can drive the application and read the counters and notices afterwards.
class TapCountingDelegate : public ApplicationDelegate {
 public:
  // Null until launching finishes, as is button; window() returns null until then too.
  std::shared_ptr<Window> mainWindow;
  std::shared_ptr<Control> button;
  int taps = 0;
  int backgrounds = 0;
  int foregrounds = 0;
  int resigns = 0;
  std::vector<Json> notices;

  bool applicationDidFinishLaunchingWithOptions(Application&, const Json&) override {
    mainWindow = std::make_shared<Window>(Screen::mainScreen().bounds());
    auto root = std::make_shared<ViewController>();
    root->view()->setBackgroundColor(Color::colorWithWhite(0.8, 1));
    // Covers x from 100 to 300 and y from 100 to 200, so a tap at (200, 150) hits its middle.
    button = std::make_shared<Control>(Rect(100, 100, 200, 100));
    button->setBackgroundColor(Color::redColor());
    // The handler keeps a plain pointer to the delegate, so the button must receive no taps once
    // the delegate is destroyed.
    button->addTarget(ControlEventTouchUpInside, [this](Control&) { ++taps; });
    root->view()->addSubview(button);
    mainWindow->setRootViewController(root);
    mainWindow->makeKeyAndVisible();
    return true;
  }
  void applicationDidEnterBackground(Application&) override { ++backgrounds; }
  void applicationWillEnterForeground(Application&) override { ++foregrounds; }
  void applicationWillResignActive(Application&) override { ++resigns; }
  void applicationDidReceiveRemoteNotification(Application&, const Json& notice) override { notices.push_back(notice); }
  // The pointer is only lent; mainWindow keeps the ownership.
  Window* window() const override { return mainWindow.get(); }
};

}  // namespace kes::testing
