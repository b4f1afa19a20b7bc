/*
 * Push, pop and replacement change the stack first and then hand the old and new top to
 * transition, which moves the views and sends the appearance calls. Until the container's view is
 * loaded only the stack changes, and loadView later places whichever controller is on top. The
 * controller's own appearance callbacks are passed on to the top one and keep shown_, which
 * decides whether transition sends any.
 */
#include "Platform/UIKit/NavigationController.h"

#include <algorithm>

namespace kes {

NavigationController::NavigationController() = default;

NavigationController::NavigationController(std::shared_ptr<ViewController> root) {
  if (root) {
    root->setParentViewController(this);
    stack_.push_back(std::move(root));
  }
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  return stack_.empty() ? nullptr : stack_.back();
}

// Looks one level deep: a modal controller presented by that modal one is not followed.
std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
  auto top = topViewController();
  if (top && top->modalViewController()) return top->modalViewController();
  return top;
}

void NavigationController::loadView() {
  setView(std::make_shared<View>(Screen::mainScreen().landscapeBounds()));
  if (auto top = topViewController()) placeTopView(top);
}

void NavigationController::placeTopView(const std::shared_ptr<ViewController>& top) {
  auto& container = view();
  auto& v = top->view();
  v->setFrame(container->bounds());
  container->addSubview(v);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
  // A controller may stand on the stack only once, so a second push of it is ignored, as is null.
  if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
  auto from = topViewController();
  controller->setParentViewController(this);
  stack_.push_back(controller);
  transition(from, controller, true, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
  // The last controller is never popped; the caller gets null and the stack stays as it was.
  if (stack_.size() <= 1) return nullptr;
  auto popped = popTo(stack_.size() - 1, animated);
  return popped.empty() ? nullptr : popped.front();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(bool animated) {
  if (stack_.size() <= 1) return {};
  return popTo(1, animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(const ViewController* controller,
                                                                                       bool animated) {
  auto it = std::find_if(stack_.begin(), stack_.end(), [&](const auto& c) { return c.get() == controller; });
  if (it == stack_.end()) return {};
  // The index plus one is the number to keep: with A, B, C and a pop to B, index 1 keeps 2 and
  // returns C. Popping to the present top keeps all and returns nothing.
  return popTo(static_cast<size_t>(it - stack_.begin()) + 1, animated);
}

// Keeps the lowest `keep` controllers and returns the rest, lowest first. Parents are cleared
// after transition, so a popped top still has its parent during will-disappear; in an animated pop
// did-disappear comes later, when it is already gone.
std::vector<std::shared_ptr<ViewController>> NavigationController::popTo(size_t keep, bool animated) {
  if (keep >= stack_.size()) return {};
  auto from = topViewController();
  std::vector<std::shared_ptr<ViewController>> popped(stack_.begin() + static_cast<long>(keep), stack_.end());
  stack_.resize(keep);
  transition(from, topViewController(), false, animated);
  for (auto& c : popped)
    if (c->parentViewController() == this) c->setParentViewController(nullptr);
  return popped;
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated) {
  auto from = topViewController();
  const auto old = stack_;
  stack_.clear();
  // Nulls and repeats are dropped, a repeated controller keeping its first place.
  for (auto& c : controllers)
    if (c && std::find(stack_.begin(), stack_.end(), c) == stack_.end()) stack_.push_back(c);
  for (auto& c : old)
    if (std::find(stack_.begin(), stack_.end(), c) == stack_.end() && c->parentViewController() == this)
      c->setParentViewController(nullptr);
  for (auto& c : stack_) c->setParentViewController(this);
  auto to = topViewController();
  // With the same top only hidden controllers changed, so no view has to move.
  if (to == from) return;
  // A top that was not on the old stack slides in like a push. Going from A, B, C to A, B finds B
  // in the old stack and slides like a pop.
  const bool forward = std::find(old.begin(), old.end(), to) == old.end();
  transition(from, to, forward, animated);
}

void NavigationController::transition(const std::shared_ptr<ViewController>& from,
                                      const std::shared_ptr<ViewController>& to, bool forward, bool animated) {
  if (!isViewLoaded() || from == to) return;
  auto container = view();
  const Rect area = container->bounds();
  // Taken once, so the end calls match the begin calls even if shown_ changes during the slide.
  const bool shown = shown_;
  std::shared_ptr<View> toView = to ? to->view() : nullptr;   // loaded before it is told it appears
  // A view that was never loaded is not loaded just to be taken away.
  std::shared_ptr<View> fromView = from && from->isViewLoaded() ? from->view() : nullptr;
  if (shown) {
    if (from) from->beginAppearance(false, animated);
    if (to) to->beginAppearance(true, animated);
  }
  if (toView) container->addSubview(toView);

  // At the end only the top controller's view stays in the container.
  auto done = [self = std::weak_ptr<ViewController>(weak_from_this()), from, to, fromView, area, shown,
               animated](bool) {
    auto me = std::static_pointer_cast<NavigationController>(self.lock());
    if (fromView && me) {
      auto top = me->topViewController();
      // Another push or pop during the slide may have made the old controller the top again, and
      // then its view must stay. Its frame is put back because the slide left it beside the
      // container.
      if (!top || top->view() != fromView) fromView->removeFromSuperview();
      fromView->setFrame(area);
    }
    if (shown) {
      if (from) from->endAppearance(false, animated);
      if (to) to->endAppearance(true, animated);
    }
  };

  if (animated && toView) {
    // With a width of 480, a push starts the new view at x = 480 and sends the old one to -480; a
    // pop mirrors both.
    const double w = area.width();
    toView->setFrame(area.offsetBy(forward ? w : -w, 0));
    View::animate(kSlideDuration, [&] {
      toView->setFrame(area);
      if (fromView) fromView->setFrame(area.offsetBy(forward ? -w : w, 0));
    }, done);
  } else {
    if (toView) toView->setFrame(area);
    // Without a slide, or with no new top to show, the same ending runs at once.
    done(true);
  }
}

void NavigationController::viewWillAppear(bool animated) {
  // Set here and cleared only in viewDidDisappear, so a stack change between will- and
  // did-disappear still sends appearance calls.
  shown_ = true;
  if (auto top = topViewController()) top->beginAppearance(true, animated);
}

void NavigationController::viewDidAppear(bool animated) {
  if (auto top = topViewController()) top->endAppearance(true, animated);
}

void NavigationController::viewWillDisappear(bool animated) {
  if (auto top = topViewController()) top->beginAppearance(false, animated);
}

void NavigationController::viewDidDisappear(bool animated) {
  shown_ = false;
  if (auto top = topViewController()) top->endAppearance(false, animated);
}

bool NavigationController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const {
  if (auto top = topViewController()) return top->shouldAutorotateToInterfaceOrientation(orientation);
  return ViewController::shouldAutorotateToInterfaceOrientation(orientation);
}

}  // namespace kes
