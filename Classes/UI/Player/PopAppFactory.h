// Makes the hot-apps page and moves it onto the main screen's navigation
// stack once it has slid in, and off again once it has slid out. Nothing in
// the program opens it yet. Main thread only.
#pragma once

#include <memory>

class PopAppViewController;

class PopAppFactory : public std::enable_shared_from_this<PopAppFactory> {
 public:
  static std::shared_ptr<PopAppFactory> shareInstance();

  std::shared_ptr<PopAppViewController> popAppViewController;

  void createPopAppView();
  void doRealPushAppViewController();
  void doRealPopAppViewController();
};
