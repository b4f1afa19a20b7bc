// The play-history page ("观看历史"). For now it is its top bar with the back
// button, which tells the delegate; the list of watched titles comes with the
// history screen. The main screen places its view and slides it in. Make it
// with std::make_shared, then init(). Main thread only; the delegate is held
// weakly.
#pragma once

#include <memory>

#include "Classes/UI/Player/PlayHistoryViewDelegate.h"
#include "Platform/UIKit/ViewController.h"

class NavigationView;

class PlayHistoryViewController : public kes::ViewController {
 public:
  void init();
  void setDelegate(std::weak_ptr<PlayHistoryViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void viewDidLoad() override;
  void backBtnPressed();

  std::shared_ptr<NavigationView> navigationView;

 private:
  std::weak_ptr<PlayHistoryViewDelegate> delegate_;
};
