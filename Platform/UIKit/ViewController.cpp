/*
 * Builds a controller's view on demand, passes appearance calls on to the overridable hooks, and
 * slides a modal child's view over the window's root view. Presenting and dismissing follow one
 * order: the begin calls, the change to the view tree or frame, then a completion that makes the
 * end calls, either at once or after the animation. The completions hold the modal controller
 * strongly and the presenter weakly, so the presenter may go away during a slide.
 */
#include "Platform/UIKit/ViewController.h"

#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Window.h"

namespace kes {

ViewController::ViewController() = default;

ViewController::~ViewController() {
  // A view can outlive its controller or have passed to another one, so the back pointer is
  // cleared only while it still names this controller.
  if (view_ && view_->controller_ == this) view_->controller_ = nullptr;
  if (modal_ && modal_->presenting_ == this) modal_->presenting_ = nullptr;
}

const std::shared_ptr<View>& ViewController::view() {
  if (!view_) {
    // An override of loadView() may set no view; the plain one then steps in. view_ is set before
    // viewDidLoad() runs, so a hook that calls view() does not load again.
    loadView();
    if (!view_) setView(std::make_shared<View>(Screen::mainScreen().landscapeBounds()));
    viewDidLoad();
  }
  return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
  if (view_ && view_->controller_ == this) view_->controller_ = nullptr;
  view_ = std::move(view);
  if (view_) view_->controller_ = this;
}

void ViewController::loadView() { setView(std::make_shared<View>(Screen::mainScreen().landscapeBounds())); }

bool ViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const {
  return isLandscape(orientation);
}

NavigationController* ViewController::navigationController() const {
  // The walk starts at the parent, so a navigation controller asking for its own gets an outer one
  // or nullptr.
  for (ViewController* p = parent_; p; p = p->parent_)
    if (auto* nav = dynamic_cast<NavigationController*>(p)) return nav;
  return nullptr;
}

Responder* ViewController::nextResponder() const { return view_ ? view_->superview() : nullptr; }

void ViewController::beginAppearance(bool appearing, bool animated) {
  if (appearing) viewWillAppear(animated);
  else viewWillDisappear(animated);
}

void ViewController::endAppearance(bool appearing, bool animated) {
  appeared_ = appearing;
  if (appearing) viewDidAppear(animated);
  else viewDidDisappear(animated);
}

void ViewController::presentModalViewController(std::shared_ptr<ViewController> controller, bool animated) {
  if (!controller || modal_) return;
  // The modal view covers the window's root view (the landscape screen).
  std::shared_ptr<View> host = view();
  if (Window* window = host->window(); window && window->rootViewController())
    host = window->rootViewController()->view();
  modal_ = controller;
  controller->presenting_ = this;
  controller->parent_ = this;
  // Kept for the completion, so that end calls are made exactly when begin calls were, whatever
  // appeared_ says by then.
  const bool shown = appeared_;
  auto& modalView = controller->view();
  const Rect target = host->bounds();
  if (shown) {
    beginAppearance(false, animated);
    controller->beginAppearance(true, animated);
  }
  host->addSubview(modalView);
  auto done = [self = weak_from_this(), controller, shown, animated](bool) {
    auto me = self.lock();
    // A dismissal during the slide has already emptied modal_, and this late completion must then
    // make no end calls.
    if (!me || me->modal_ != controller) return;
    if (shown) {
      me->endAppearance(false, animated);
      controller->endAppearance(true, animated);
    }
  };
  if (animated) {
    // Starts one full height below: on a 1024 x 768 host the view travels from y = 768 up to 0.
    modalView->setFrame(target.offsetBy(0, target.height()));
    View::animate(0.3, [&] { modalView->setFrame(target); }, done);
  } else {
    modalView->setFrame(target);
    done(true);
  }
}

void ViewController::dismissModalViewControllerAnimated(bool animated) {
  if (!modal_) {
    // With no modal child of its own, a presented controller asks its presenter to dismiss it.
    if (presenting_) presenting_->dismissModalViewControllerAnimated(animated);
    return;
  }
  auto controller = modal_;
  // Emptied before the hooks run, so one of them can present another controller; the captured
  // pointer keeps this one alive until the completion.
  modal_.reset();
  const bool shown = controller->isAppeared();
  if (shown) {
    controller->beginAppearance(false, animated);
    beginAppearance(true, animated);
  }
  auto modalView = controller->view();
  auto done = [self = weak_from_this(), controller, modalView, shown, animated](bool) {
    modalView->removeFromSuperview();
    controller->presenting_ = nullptr;
    controller->parent_ = nullptr;
    auto me = self.lock();
    if (shown) {
      controller->endAppearance(false, animated);
      if (me) me->endAppearance(true, animated);
    }
  };
  if (animated) {
    const Rect f = modalView->frame();
    View::animate(0.3, [&] { modalView->setFrame(f.offsetBy(0, f.height())); }, done);
  } else {
    done(true);
  }
}

}  // namespace kes
