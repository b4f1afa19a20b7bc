// A rectangle on the screen with its subviews: the building block of every
// screen. Views are owned by shared_ptr: a superview owns its subviews, a
// view keeps a plain pointer back to its superview (cleared when it is
// removed). Geometry follows the usual model: center and bounds in the
// superview's space, transform about the center; frame is derived from them
// (and setting a frame with a transform keeps the transformed box on the
// frame). Property getters answer model values; while an animation runs,
// drawing shows the presentation values (presentationFrame() and friends).
// Drawing and hit testing go through every transform. Main thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Graphics/AffineTransform.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Rect.h"
#include "Platform/UIKit/Animator.h"
#include "Platform/UIKit/Layer.h"
#include "Platform/UIKit/Responder.h"

namespace kes {

class Canvas;
class GestureRecognizer;
class ViewController;
class Window;

class View : public Responder, public std::enable_shared_from_this<View> {
 public:
  View();
  explicit View(const Rect& frame);
  ~View() override;

  // --- Geometry (model values) ---
  Rect frame() const;
  virtual void setFrame(const Rect& frame);
  Rect bounds() const { return bounds_; }
  virtual void setBounds(const Rect& bounds);
  Point center() const { return center_; }
  virtual void setCenter(Point center);
  AffineTransform transform() const { return transform_; }
  virtual void setTransform(const AffineTransform& transform);

  // --- Appearance ---
  double alpha() const { return alpha_; }
  void setAlpha(double alpha);
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);
  Color backgroundColor() const { return background_; }   // clear by default
  void setBackgroundColor(const Color& color);
  bool clipsToBounds() const { return clips_; }
  void setClipsToBounds(bool clips);
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // This view or the first descendant (depth first) with the tag.
  std::shared_ptr<View> viewWithTag(int tag);
  bool isUserInteractionEnabled() const { return interactive_; }
  void setUserInteractionEnabled(bool enabled) { interactive_ = enabled; }
  bool isExclusiveTouch() const { return exclusive_; }
  void setExclusiveTouch(bool exclusive) { exclusive_ = exclusive; }
  bool isMultipleTouchEnabled() const { return multipleTouch_; }
  void setMultipleTouchEnabled(bool enabled) { multipleTouch_ = enabled; }
  Layer& layer() { return layer_; }
  const Layer& layer() const { return layer_; }

  // --- The tree ---
  View* superview() const { return superview_; }
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  // Adding a view that has another superview moves it here; adding a view
  // that is already a subview brings it to the front.
  void addSubview(std::shared_ptr<View> view);
  void insertSubviewAtIndex(std::shared_ptr<View> view, size_t index);
  void insertSubviewBelowSubview(std::shared_ptr<View> view, const View* sibling);
  void insertSubviewAboveSubview(std::shared_ptr<View> view, const View* sibling);
  void bringSubviewToFront(const View* view);
  void sendSubviewToBack(const View* view);
  void exchangeSubviewAtIndex(size_t first, size_t second);
  void removeFromSuperview();
  bool isDescendantOfView(const View* view) const;   // true for the view itself
  Window* window() const;

  // Told around changes of the tree; the defaults do nothing.
  virtual void willMoveToSuperview(View* newSuperview) {}
  virtual void didMoveToSuperview() {}
  virtual void willMoveToWindow(Window* newWindow) {}
  virtual void didMoveToWindow() {}
  virtual void didAddSubview(View* subview) {}
  virtual void willRemoveSubview(View* subview) {}

  // --- Conversion; nullptr stands for the window (the top of the tree) ---
  Point convertPointToView(Point point, const View* view) const;
  Point convertPointFromView(Point point, const View* view) const;
  Rect convertRectToView(const Rect& rect, const View* view) const;
  Rect convertRectFromView(const Rect& rect, const View* view) const;
  // From this view's bounds space into its superview's (model values).
  AffineTransform transformToSuperview() const;
  // From this view's bounds space into the top of the tree.
  AffineTransform transformToRoot() const;

  // --- Touches ---
  // point is in this view's bounds space. Hidden views, views with alpha
  // below 0.01, views that take no user interaction and views under a
  // running animation (unless it allows interaction) hit nothing; neither
  // does a point outside pointInside(). Subviews are tried front to back.
  virtual std::shared_ptr<View> hitTest(Point point, const Event* event);
  // Recognizers that watch the touches beginning in this view or below it.
  void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
  void removeGestureRecognizer(const GestureRecognizer* recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
  virtual bool pointInside(Point point, const Event* event) const;

  // --- Layout ---
  virtual void layoutSubviews() {}
  void setNeedsLayout();
  // Runs layoutSubviews() on this view and its subtree where it is due.
  void layoutIfNeeded();
  bool needsLayout() const { return needsLayout_; }
  virtual Size sizeThatFits(Size size) const;   // the current size by default
  void sizeToFit();

  // --- Drawing ---
  // Draws the view's own content; canvas is in the bounds space and rect is
  // the bounds. Background, border and subviews are drawn around it.
  virtual void draw(Canvas& canvas, const Rect& rect) {}
  void setNeedsDisplay();
  // This view and every view above it are shown, up to a window that is.
  bool isShownInWindow() const;
  // Draws this view and its subtree into canvas in its own bounds space, as
  // the screen shows them now (presentation values); the view's own frame,
  // transform and alpha are left out, as when a layer is drawn on its own.
  void renderInCanvas(Canvas& canvas) const;
  // A picture of the bounds' size (scale 1) of renderInCanvas().
  Image snapshotImage() const;
  // Grows whenever anything that shows on screen changes (hosts redraw then);
  // a setter given the value the view already has, and a change of a view in
  // no window or under a hidden one, leave it as it is.
  static uint64_t displayGeneration() { return generation_.load(std::memory_order_relaxed); }
  static void markDisplayChanged() { generation_.fetch_add(1, std::memory_order_relaxed); }
  // For a host that last showed the screen at that generation: whether the
  // next present would show something else (a change, or an animation on).
  static bool needsRedrawSince(uint64_t shownGeneration) {
    return displayGeneration() != shownGeneration || Animator::hasRunningAnimations();
  }

  // --- Animation ---
  static void animate(double duration, std::function<void()> changes,
                      std::function<void(bool finished)> completion = {});
  static void animate(double duration, double delay, unsigned options, std::function<void()> changes,
                      std::function<void(bool finished)> completion = {});
  // The begin / commit form; defaults: 0.2 s, no delay, ease in and out.
  static void beginAnimations();
  static void setAnimationDuration(double seconds);
  static void setAnimationDelay(double seconds);
  static void setAnimationCurve(AnimationCurve curve);
  static void setAnimationDidStop(std::function<void(bool finished)> handler);
  static void commitAnimations();
  static void setAnimationsEnabled(bool enabled);

  Point presentationCenter() const;
  Rect presentationBounds() const;
  AffineTransform presentationTransform() const;
  double presentationAlpha() const;
  Color presentationBackgroundColor() const;
  Rect presentationFrame() const;
  bool hasRunningAnimations() const;
  // True when a running animation of this view takes no touches.
  bool isAnimationBlockingTouches() const;
  // Every running animation of this view stops where its model value is;
  // their transactions count as interrupted.
  void removeAllAnimations();

  // --- Responder ---
  Responder* nextResponder() const override;
  // The controller whose view this is, when one is.
  ViewController* viewController() const { return controller_; }

 protected:
  // Called when the bounds' size changed (after the layout flag is set).
  virtual void boundsSizeDidChange() {}

 private:
  friend class Animator;
  friend class ViewController;
  friend class Window;

  void attachSubview(std::shared_ptr<View> view, size_t index);
  void detachFromSuperview();
  void notifyMovedToWindow(Window* from, Window* to);
  void renderTree(Canvas& canvas) const;
  // Marks the display changed when this view can show.
  void markChanged();
  AffineTransform presentationTransformToSuperview() const;
  void changeAnimatable(AnimatedProperty property, const AnimatedValue& from, const AnimatedValue& to);
  std::optional<AnimatedValue> trackValue(AnimatedProperty property) const;

  Point center_;
  Rect bounds_;
  AffineTransform transform_;
  double alpha_ = 1.0;
  bool hidden_ = false;
  Color background_ = Color::clearColor();
  bool clips_ = false;
  int tag_ = 0;
  bool interactive_ = true;
  bool exclusive_ = false;
  bool multipleTouch_ = false;
  bool needsLayout_ = true;
  Layer layer_{*this};
  View* superview_ = nullptr;
  ViewController* controller_ = nullptr;
  std::vector<std::shared_ptr<View>> subviews_;
  std::vector<std::shared_ptr<AnimationTrack>> tracks_;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  // Atomic: a screen may build views on a worker before they join the tree.
  static inline std::atomic<uint64_t> generation_{0};
};

}  // namespace kes
