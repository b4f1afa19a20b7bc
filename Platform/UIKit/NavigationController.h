// A stack of controllers of which the top one shows. Push and pop, with or
// without the sideways slide (0.35 s), pop to the root or to a given
// controller, and a replaceable stack; the bar is hidden (this program never
// shows it). The stack owns its controllers; each keeps a plain pointer back.
// Appearance calls go to the controllers whose views come and go, while the
// navigation controller itself is shown: will-disappear of the old top,
// will-appear of the new, then (after the slide) did-disappear, did-appear.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Platform/UIKit/ViewController.h"

namespace kes {

class NavigationController : public ViewController {
 public:
  NavigationController();
  explicit NavigationController(std::shared_ptr<ViewController> root);

  static constexpr double kSlideDuration = 0.35;

  void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
  std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
  std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
  // Pops down to controller; empty when it is not on the stack.
  std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController* controller,
                                                                   bool animated);

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
  std::shared_ptr<ViewController> topViewController() const;
  std::shared_ptr<ViewController> visibleViewController() const;

  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated = false) { barHidden_ = hidden; }

  void loadView() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const override;

 private:
  void transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
                  bool forward, bool animated);
  void placeTopView(const std::shared_ptr<ViewController>& top);
  std::vector<std::shared_ptr<ViewController>> popTo(size_t keep, bool animated);

  std::vector<std::shared_ptr<ViewController>> stack_;
  bool barHidden_ = true;
  bool shown_ = false;
};

}  // namespace kes
