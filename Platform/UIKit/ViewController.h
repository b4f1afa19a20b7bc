// A screen's controller: it owns its view, made on first use of view() by
// loadView() and followed by viewDidLoad() once; it is told before and after
// its view appears and disappears, and answers which orientations it takes
// (landscape only by default: the program is landscape-only). A controller
// shown by a navigation controller or presented modally keeps a plain
// pointer to that parent; parents own their children. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Responder.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/View.h"

namespace kes {

class NavigationController;

class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
 public:
  ViewController();
  ~ViewController() override;

  // Loads the view when needed (loadView, then viewDidLoad).
  const std::shared_ptr<View>& view();
  bool isViewLoaded() const { return view_ != nullptr; }
  // Replaces the view; nullptr unloads it (the next view() loads again).
  void setView(std::shared_ptr<View> view);

  // Makes a plain view of the landscape screen (0, 0, 1024, 768).
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewDidUnload() {}
  virtual void viewWillAppear(bool animated) {}
  virtual void viewDidAppear(bool animated) {}
  virtual void viewWillDisappear(bool animated) {}
  virtual void viewDidDisappear(bool animated) {}
  virtual void didReceiveMemoryWarning() {}
  virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const;

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title) { title_ = title; }

  NavigationController* navigationController() const;
  ViewController* parentViewController() const { return parent_; }

  // Modal presentation: the controller's view covers the presenting
  // controller's window root view until dismissed.
  void presentModalViewController(std::shared_ptr<ViewController> controller, bool animated);
  void dismissModalViewControllerAnimated(bool animated);
  const std::shared_ptr<ViewController>& modalViewController() const { return modal_; }
  ViewController* presentingViewController() const { return presenting_; }

  Responder* nextResponder() const override;

  // For containers: the parent that owns this controller now.
  void setParentViewController(ViewController* parent) { parent_ = parent; }
  // Appearance calls as containers and windows make them; they also keep
  // the modal child in step.
  void beginAppearance(bool appearing, bool animated);
  void endAppearance(bool appearing, bool animated);
  bool isAppeared() const { return appeared_; }

 private:
  std::shared_ptr<View> view_;
  std::string title_;
  ViewController* parent_ = nullptr;
  std::shared_ptr<ViewController> modal_;
  ViewController* presenting_ = nullptr;
  bool appeared_ = false;
};

}  // namespace kes
