// The main screen, the root of the navigation stack that start-up pushes.
// For now it shows the title bar on the grey background and answers what
// the application delegate asks of it when returning to the foreground:
// whether the highlights channel is shown and its loaded page. The channel
// table, the title buttons, the menu bar and the page control join it later.
// Make it with std::make_shared and then init(). Main thread only.
#pragma once

#include <memory>

#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/ViewController.h"

class SelectivePageEntity;

class ViewController : public kes::ViewController {
 public:
  std::shared_ptr<kes::ImageView> titleView;   // title-bar background

  // Loads the view at once, so the screen is complete before it is pushed.
  void init();
  void viewDidLoad() override;

  // YES while the highlights page is the channel shown; NO without a channel table.
  virtual bool isCurChannelIsSelectiveChannel() const;
  // The loaded highlights page; nullptr without a channel table.
  virtual std::shared_ptr<SelectivePageEntity> getCurrentSelectiveChannelData() const;

 private:
  void createTitleView();
};
