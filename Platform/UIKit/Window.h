// The window: the top of the view tree, made with the screen's bounds in the
// device's portrait coordinates. Its root controller's view is turned into
// landscape (bounds 1024 x 768 about the window's centre, a quarter turn),
// so screens lay themselves out in landscape points. The hosts talk to the
// window in screen coordinates, the 1024 x 768 landscape picture the user
// sees: touches come in through touchDown/Move/Up and the picture comes out
// of renderScreen(). The window owns its root controller. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Platform/Graphics/Image.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/Touch.h"
#include "Platform/UIKit/View.h"

namespace kes {

class Canvas;
class GestureRecognizer;
class ViewController;

class Window : public View {
 public:
  explicit Window(const Rect& frame);
  ~Window() override;

  void setRootViewController(std::shared_ptr<ViewController> controller);
  const std::shared_ptr<ViewController>& rootViewController() const { return root_; }

  void makeKeyAndVisible();
  void makeKeyWindow();
  bool isKeyWindow() const { return key_ == this; }
  static Window* keyWindow() { return key_; }
  bool isVisible() const { return visible_; }

  // Landscape right unless the root controller takes only the other side.
  InterfaceOrientation interfaceOrientation() const { return orientation_; }
  // Screen (landscape picture) coordinates into window coordinates.
  AffineTransform screenToWindowTransform() const;
  Point windowPointFromScreen(Point screenPoint) const;
  Size screenSize() const;

  // Touch input in screen coordinates. touchDown returns the touch's id, or
  // -1 when nothing takes it (no hit view, or an exclusive touch is on).
  int touchDown(Point screenPoint);
  void touchMove(int touchId, Point screenPoint);
  void touchUp(int touchId, Point screenPoint);
  void touchCancel(int touchId);
  void cancelAllTouches();
  size_t activeTouchCount() const { return touches_.size(); }

  // Lays out what is due and draws the screen picture (1024 x 768).
  Image renderScreen();
  void renderScreen(Canvas& canvas);

  Responder* nextResponder() const override;

 private:
  void deliver(const std::shared_ptr<Touch>& touch, TouchPhase phase);
  // The recognizers a touch is shown to first, and whether its view has had
  // its touchesCancelled because one of them took the gesture.
  struct TouchGestures {
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    bool viewCancelled = false;
  };
  static std::vector<std::shared_ptr<GestureRecognizer>> recognizersFor(const std::shared_ptr<View>& hit);
  // Feeds the recognizers; true when the view is to get the phase as well.
  bool feedRecognizers(const std::shared_ptr<Touch>& touch, TouchPhase phase, const Event& event);
  void endGestures(int touchId);
  void installRootView();
  bool blockedByExclusiveTouch(const std::shared_ptr<View>& hit) const;

  std::shared_ptr<ViewController> root_;
  InterfaceOrientation orientation_ = InterfaceOrientation::LandscapeRight;
  bool visible_ = false;
  std::map<int, std::shared_ptr<Touch>> touches_;
  std::map<int, TouchGestures> gestures_;
  int nextTouchId_ = 1;
  double lastTapTime_ = -1e9;
  Point lastTapPoint_;
  int lastTapCount_ = 0;
  static inline Window* key_ = nullptr;
};

}  // namespace kes
