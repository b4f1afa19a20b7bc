/*
 * Keeps a tree of rectangles and takes it through geometry, hit testing, layout, drawing and
 * animation. Setters store the model value at once and hand the change to the Animator, which
 * either records a track or drops the running one; the presentation getters then work out the
 * value on show from that track and the run loop's clock. Drawing uses these presentation values,
 * while hit testing and coordinate conversion use the model. Changes that can show raise one
 * shared display counter. Changes of the tree call hooks on the views in a fixed order, with
 * copies of the subview list where a hook could alter it.
 */
#include "Platform/UIKit/View.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UIKit/GestureRecognizer.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"

namespace kes {

namespace {

// A quarter turn given as -1.5707964 rad is off by 7e-8 rad, some 1e-4 points
// across the screen; frames through such turns stay whole numbers.
double snap(double v) {
  // For example 99.9996 becomes 100, while 99.99 is too far from a whole number and stays.
  const double r = std::round(v);
  return std::fabs(v - r) < 1e-3 ? r : v;
}

Rect snapRect(const Rect& r) { return {snap(r.x()), snap(r.y()), snap(r.width()), snap(r.height())}; }

Rect frameFrom(Point center, const Rect& bounds, const AffineTransform& t) {
  // The box is centred on the origin so that the transform turns it about its middle. Bounds of
  // 100 x 40 at center (200, 100) under a quarter turn give the frame (180, 50, 40, 100). The
  // bounds' origin plays no part in the frame.
  const Rect local(-bounds.width() * 0.5, -bounds.height() * 0.5, bounds.width(), bounds.height());
  if (t.isIdentity()) return local.offsetBy(center.x, center.y);
  return snapRect(t.apply(local).offsetBy(center.x, center.y));
}

AffineTransform toSuperview(Point center, const Rect& bounds, const AffineTransform& t) {
  // Moves the middle of the bounds to the origin, applies the transform there, then moves to the
  // center. A bounds origin thus scrolls the content: with bounds (0, 50, 100, 100) and center
  // (50, 50), the point (0, 50) lands on (0, 0).
  const AffineTransform in = AffineTransform::makeTranslation(-bounds.midX(), -bounds.midY());
  return AffineTransform::concat(AffineTransform::concat(in, t), AffineTransform::makeTranslation(center.x, center.y));
}

// An AnimatedValue has a field for each kind of value; these helpers fill the one that belongs to
// the property, and the presentation getters read the same one back.
AnimatedValue pointValue(Point p) {
  AnimatedValue v;
  v.point = p;
  return v;
}
AnimatedValue rectValue(const Rect& r) {
  AnimatedValue v;
  v.rect = r;
  return v;
}
AnimatedValue transformValue(const AffineTransform& t) {
  AnimatedValue v;
  v.transform = t;
  return v;
}
AnimatedValue numberValue(double n) {
  AnimatedValue v;
  v.number = n;
  return v;
}
AnimatedValue colorValue(const Color& c) {
  AnimatedValue v;
  v.color = c;
  return v;
}

}  // namespace

View::View() = default;

// Virtual calls made during construction reach View's own setters, so a subclass's overrides do
// not see this first frame.
View::View(const Rect& frame) { setFrame(frame); }

View::~View() {
  // Subviews and recognizers may be held elsewhere and outlive this view, so their plain back
  // pointers must be cleared.
  for (auto& sub : subviews_) sub->superview_ = nullptr;
  for (auto& recognizer : recognizers_) recognizer->view_ = nullptr;
}

// --- Geometry ---

Rect View::frame() const { return frameFrom(center_, bounds_, transform_); }

void View::setFrame(const Rect& frame) {
  const Rect f = frame.standardized();
  Size size = f.size;
  if (!transform_.isIdentity()) {
    // The bounds whose transformed box is the frame: |a| w + |c| h = W, |b| w + |d| h = H.
    const double a = std::fabs(transform_.a), b = std::fabs(transform_.b);
    const double c = std::fabs(transform_.c), d = std::fabs(transform_.d);
    // Solves the two equations by Cramer's rule. For a quarter turn a = d = 0 and b = c = 1, so
    // det is -1, and a 40 x 100 frame gives bounds of 100 x 40.
    const double det = a * d - b * c;
    if (std::fabs(det) < 1e-9) {
      size = bounds_.size;   // no single answer (such as at 45 degrees): only move
    } else {
      size = {snap((d * f.width() - c * f.height()) / det), snap((a * f.height() - b * f.width()) / det)};
    }
  }
  // Center and bounds go through their own setters, so inside an animation a new frame becomes two
  // tracks. The bounds' origin is kept, and with it the scroll position.
  setCenter(f.center());
  setBounds(Rect(bounds_.origin, size));
}

void View::setBounds(const Rect& bounds) {
  const Rect old = bounds_;
  // Setting the same value again still matters while a track runs: it has to replace or stop that
  // animation.
  if (old == bounds && !trackValue(AnimatedProperty::Bounds)) return;
  // Must come before the assignment: without a track the presentation value is the model value, so
  // a later call would animate from the new bounds to themselves. Starting from what is on show
  // also avoids a jump when an animation is interrupted.
  changeAnimatable(AnimatedProperty::Bounds, rectValue(presentationBounds()), rectValue(bounds));
  bounds_ = bounds;
  markChanged();
  // A change of origin alone, as in scrolling, needs a redraw but no layout.
  if (old.size != bounds.size) {
    setNeedsLayout();
    boundsSizeDidChange();
  }
}

void View::setCenter(Point center) {
  if (center == center_ && !trackValue(AnimatedProperty::Center)) return;
  changeAnimatable(AnimatedProperty::Center, pointValue(presentationCenter()), pointValue(center));
  center_ = center;
  markChanged();
}

void View::setTransform(const AffineTransform& transform) {
  if (transform == transform_ && !trackValue(AnimatedProperty::Transform)) return;
  changeAnimatable(AnimatedProperty::Transform, transformValue(presentationTransform()), transformValue(transform));
  transform_ = transform;
  markChanged();
}

// --- Appearance ---

void View::setAlpha(double alpha) {
  alpha = std::clamp(alpha, 0.0, 1.0);
  if (alpha == alpha_ && !trackValue(AnimatedProperty::Alpha)) return;
  changeAnimatable(AnimatedProperty::Alpha, numberValue(presentationAlpha()), numberValue(alpha));
  alpha_ = alpha;
  markChanged();
}

void View::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  // Visibility is tested on both sides of the change, because hiding can be seen only before it
  // and showing only after it.
  const bool showed = isShownInWindow();
  hidden_ = hidden;
  if (showed || isShownInWindow()) markDisplayChanged();
}

void View::setBackgroundColor(const Color& color) {
  if (color == background_ && !trackValue(AnimatedProperty::BackgroundColor)) return;
  // A clear colour fades through its own hue, not through black.
  Color from = presentationBackgroundColor();
  if (from.isClear()) from = color.withAlpha(0);
  changeAnimatable(AnimatedProperty::BackgroundColor, colorValue(from), colorValue(color));
  background_ = color;
  markChanged();
}

void View::setClipsToBounds(bool clips) {
  if (clips == clips_) return;
  clips_ = clips;
  markChanged();
}

std::shared_ptr<View> View::viewWithTag(int tag) {
  // Tags start at 0, so a search for 0 answers this view itself unless it was given another tag.
  if (tag_ == tag) return shared_from_this();
  for (const auto& sub : subviews_)
    if (auto found = sub->viewWithTag(tag)) return found;
  return nullptr;
}

// --- The tree ---

void View::attachSubview(std::shared_ptr<View> view, size_t index) {
  if (!view || view.get() == this) return;
  // Both windows are read before the tree changes; after the detach the old one could no longer be
  // found.
  Window* oldWindow = view->window();
  Window* newWindow = window();
  if (view->superview_ == this) {
    // Re-ordering only.
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    const size_t from = static_cast<size_t>(it - subviews_.begin());
    subviews_.erase(it);
    // Erasing shifts the later entries down by one. In [A, B, C], moving A to index 2 erases it,
    // lowers the index to 1 and gives [B, A, C], so A still ends up just below C.
    if (index > from) --index;
    subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())), view);
    markChanged();
    return;
  }
  view->willMoveToSuperview(this);
  if (oldWindow != newWindow) view->willMoveToWindow(newWindow);
  // Detaches directly rather than through removeFromSuperview(), so a move between superviews
  // sends no hooks with nullptr and does not take the keyboard from a field inside the view.
  view->detachFromSuperview();
  subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())), view);
  view->superview_ = this;
  view->setNeedsLayout();
  setNeedsLayout();
  // Comes after the insertion and the back pointer, so window() already answers the new window
  // inside didMoveToWindow().
  if (oldWindow != newWindow) view->notifyMovedToWindow(oldWindow, newWindow);
  view->didMoveToSuperview();
  didAddSubview(view.get());
  markChanged();
}

void View::detachFromSuperview() {
  View* parent = superview_;
  if (!parent) return;
  // The parent's list may hold the last reference; without this one the erase could destroy the
  // view while its method still runs.
  auto keep = shared_from_this();
  parent->willRemoveSubview(this);
  auto& list = parent->subviews_;
  list.erase(std::remove(list.begin(), list.end(), keep), list.end());
  superview_ = nullptr;
  parent->setNeedsLayout();
  if (!hidden_) parent->markChanged();
}

void View::notifyMovedToWindow(Window* from, Window* to) {
  if (from != to) {
    didMoveToWindow();
    // A copy, since the hooks may add or remove subviews. Descendants get both window hooks from
    // here, when the tree has already changed; the top view's willMoveToWindow() was sent earlier
    // by the caller.
    for (const auto& sub : std::vector<std::shared_ptr<View>>(subviews_)) {
      sub->willMoveToWindow(to);
      sub->notifyMovedToWindow(from, to);
    }
  }
}

void View::addSubview(std::shared_ptr<View> view) { attachSubview(std::move(view), subviews_.size()); }

void View::insertSubviewAtIndex(std::shared_ptr<View> view, size_t index) { attachSubview(std::move(view), index); }

void View::insertSubviewBelowSubview(std::shared_ptr<View> view, const View* sibling) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
  // With an unknown sibling the view goes to the front. The index counts the list as it is now;
  // attachSubview() corrects it when the view is already in that list.
  attachSubview(std::move(view), it == subviews_.end() ? subviews_.size() : static_cast<size_t>(it - subviews_.begin()));
}

void View::insertSubviewAboveSubview(std::shared_ptr<View> view, const View* sibling) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
  attachSubview(std::move(view),
                it == subviews_.end() ? subviews_.size() : static_cast<size_t>(it - subviews_.begin()) + 1);
}

void View::bringSubviewToFront(const View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == view; });
  if (it == subviews_.end()) return;
  // Holds the view across the erase, which ends the list's own reference to it. The end of the
  // list is the front: drawn last and hit first.
  auto keep = *it;
  subviews_.erase(it);
  subviews_.push_back(keep);
  markChanged();
}

void View::sendSubviewToBack(const View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == view; });
  if (it == subviews_.end()) return;
  auto keep = *it;
  subviews_.erase(it);
  subviews_.insert(subviews_.begin(), keep);
  markChanged();
}

void View::exchangeSubviewAtIndex(size_t first, size_t second) {
  if (first >= subviews_.size() || second >= subviews_.size()) return;
  std::swap(subviews_[first], subviews_[second]);
  markChanged();
}

void View::removeFromSuperview() {
  if (!superview_) return;
  // Keeps the view alive through the hooks and the focus check below, after its superview has let
  // go of it.
  auto keep = shared_from_this();
  Window* oldWindow = window();
  willMoveToSuperview(nullptr);
  if (oldWindow) willMoveToWindow(nullptr);
  detachFromSuperview();
  if (oldWindow) notifyMovedToWindow(oldWindow, nullptr);
  didMoveToSuperview();
  // A text field inside a removed panel no longer takes the keyboard.
  auto* focused = dynamic_cast<View*>(Responder::currentFirstResponder());
  if (focused && focused->isDescendantOfView(this)) focused->resignFirstResponder();
}

bool View::isDescendantOfView(const View* view) const {
  // A null view gives false, because the walk ends before comparing with null.
  for (const View* v = this; v; v = v->superview_)
    if (v == view) return true;
  return false;
}

Window* View::window() const {
  const View* top = this;
  while (top->superview_) top = top->superview_;
  // A tree whose top is not a Window gives nullptr, and a window answers itself.
  return dynamic_cast<Window*>(const_cast<View*>(top));
}

// --- Conversion ---

AffineTransform View::transformToSuperview() const { return toSuperview(center_, bounds_, transform_); }

AffineTransform View::presentationTransformToSuperview() const {
  // Used for drawing; hitTest() uses the model version, so during an animation that allows
  // interaction a touch counts at the place the view is heading for.
  return toSuperview(presentationCenter(), presentationBounds(), presentationTransform());
}

AffineTransform View::transformToRoot() const {
  AffineTransform t;
  for (const View* v = this; v; v = v->superview_) {
    // A window's own center and transform are left out. In a tree without a window the top view's
    // are included, so the root space is then the one its frame lies in.
    if (!v->superview_ && dynamic_cast<const Window*>(v)) break;   // window space is its bounds
    t = AffineTransform::concat(t, v->transformToSuperview());
  }
  return t;
}

Point View::convertPointToView(Point point, const View* view) const {
  // Goes through the root space, so both views should share a tree. With untransformed views at
  // (10, 20) and (30, 0), the point (5, 5) of the first is (15, 25) at the root and (-15, 25) in
  // the second.
  const Point root = transformToRoot().apply(point);
  return view ? view->transformToRoot().inverted().apply(root) : root;
}

Point View::convertPointFromView(Point point, const View* view) const {
  const Point root = view ? view->transformToRoot().apply(point) : point;
  return transformToRoot().inverted().apply(root);
}

Rect View::convertRectToView(const Rect& rect, const View* view) const {
  AffineTransform t = transformToRoot();
  if (view) t = AffineTransform::concat(t, view->transformToRoot().inverted());
  return snapRect(t.apply(rect));
}

Rect View::convertRectFromView(const Rect& rect, const View* view) const {
  AffineTransform t = view ? view->transformToRoot() : AffineTransform();
  t = AffineTransform::concat(t, transformToRoot().inverted());
  return snapRect(t.apply(rect));
}

// --- Touches ---

bool View::pointInside(Point point, const Event*) const { return bounds_.contains(point); }

std::shared_ptr<View> View::hitTest(Point point, const Event* event) {
  if (hidden_ || !interactive_ || alpha_ < 0.01 || isAnimationBlockingTouches()) return nullptr;
  // This test precedes the subviews, so a part of a subview that sticks out of these bounds gets
  // no touches even when it is drawn there.
  if (!pointInside(point, event)) return nullptr;
  // The copy keeps the subviews and the iterators valid if an overridden hitTest() or
  // pointInside() changes the list.
  const auto subs = subviews_;
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
    const Point inSub = (*it)->transformToSuperview().inverted().apply(point);
    if (auto hit = (*it)->hitTest(inSub, event)) return hit;
  }
  return shared_from_this();
}

Responder* View::nextResponder() const {
  // A controller comes before the superview in the responder chain.
  if (controller_) return controller_;
  return superview_;
}

// --- Layout ---

void View::setNeedsLayout() {
  needsLayout_ = true;
  markChanged();
}

void View::layoutIfNeeded() {
  if (needsLayout_) {
    // Cleared first, so a setNeedsLayout() made inside layoutSubviews() is kept for the next pass
    // instead of being wiped.
    needsLayout_ = false;
    layoutSubviews();
  }
  // Runs even when this view was not due, since a descendant may be. The copy is taken after
  // layoutSubviews(), so subviews added there are laid out in the same pass.
  for (const auto& sub : std::vector<std::shared_ptr<View>>(subviews_)) sub->layoutIfNeeded();
}

Size View::sizeThatFits(Size) const { return bounds_.size; }

void View::sizeToFit() {
  const Size s = sizeThatFits(bounds_.size);
  const Rect f = frame();
  // Keeps the frame's origin, so the view grows or shrinks from that corner and its center moves.
  setFrame(Rect(f.origin, s));
}

// --- Drawing ---

void View::setNeedsDisplay() { markChanged(); }

bool View::isShownInWindow() const {
  const View* top = this;
  for (const View* v = this; v; v = v->superview_) {
    // Alpha is not looked at: a change in a view at alpha 0 still counts as one that shows.
    if (v->hidden_) return false;
    top = v;
  }
  return dynamic_cast<const Window*>(top) != nullptr;
}

void View::markChanged() {
  if (isShownInWindow()) markDisplayChanged();
}

void View::renderInCanvas(Canvas& canvas) const {
  renderTree(canvas);
}

Image View::snapshotImage() const {
  const Rect b = presentationBounds();
  // Sizes round up, so a width of 10.2 gives 11 pixels, and empty bounds still give a 1 x 1 image.
  Image image = Image::blank(std::max(1, static_cast<int>(std::ceil(b.width()))),
                             std::max(1, static_cast<int>(std::ceil(b.height()))));
  {
    Canvas canvas(image);
    // Brings the corner of the bounds to the image's first pixel, also when the bounds are
    // scrolled.
    canvas.translate(-b.x(), -b.y());
    renderTree(canvas);
  }
  return image;
}

void View::renderTree(Canvas& canvas) const {
  const Rect b = presentationBounds();
  const double radius = layer_.cornerRadius();
  const Color background = presentationBackgroundColor();
  canvas.save();
  // The shadow is the background's shape, shifted and filled, so a view with a clear background
  // casts none.
  if (layer_.shadowOpacity() > 0 && !background.isClear()) {
    const Size o = layer_.shadowOffset();
    const Color c = layer_.shadowColor();
    canvas.fillRoundedRect(b.offsetBy(o.width, o.height), radius,
                           c.withAlpha(c.alpha * std::min(1.0, layer_.shadowOpacity())));
  }
  canvas.fillRoundedRect(b, radius, background);
  // This inner save confines the clip and whatever draw() does to the canvas, so the border below
  // is stroked without them.
  canvas.save();
  if (clips_) canvas.clipToRoundedRect(b, radius);
  const_cast<View*>(this)->draw(canvas, b);
  for (const auto& sub : subviews_) {
    if (sub->hidden_) continue;
    const double a = sub->presentationAlpha();
    if (a <= 0) continue;
    const AffineTransform t = sub->presentationTransformToSuperview();
    // Skipping a subview outside the bounds is right only under clipping; otherwise it would still
    // show there.
    if (clips_ && !t.apply(sub->presentationBounds()).intersects(b)) continue;
    canvas.save();
    canvas.concat(t);
    // The subtree is drawn into a layer and faded as a whole. Fading its views one by one would
    // let overlapping ones show through each other.
    if (a < 1) canvas.beginTransparencyLayer();
    sub->renderTree(canvas);
    if (a < 1) canvas.endTransparencyLayer(a);
    canvas.restore();
  }
  canvas.restore();
  const double w = layer_.borderWidth();
  // The stroke is centred on its path, so insetting by half the width keeps it inside the bounds:
  // a border of 2 runs along a path 1 point in, and a corner radius of 8 becomes 7. It comes last
  // and lies over the subviews.
  if (w > 0) canvas.strokeRoundedRect(b.insetBy(w * 0.5, w * 0.5), std::max(0.0, radius - w * 0.5), layer_.borderColor(), w);
  canvas.restore();
}

// --- Animation ---

void View::animate(double duration, std::function<void()> changes, std::function<void(bool)> completion) {
  animate(duration, 0, AnimationOptionNone, std::move(changes), std::move(completion));
}

void View::animate(double duration, double delay, unsigned options, std::function<void()> changes,
                   std::function<void(bool)> completion) {
  // Setters called inside changes find this transaction through Animator::current(). An empty
  // changes still opens and commits one, with its completion.
  Animator::begin(duration, delay, options, std::move(completion));
  if (changes) changes();
  Animator::commit();
}

// Setters called between this and commitAnimations() are picked up by changeAnimatable() just as
// inside animate().
void View::beginAnimations() { Animator::begin(Animator::defaultDuration(), 0, AnimationOptionNone, {}); }
void View::setAnimationDuration(double seconds) { Animator::setDuration(seconds); }
void View::setAnimationDelay(double seconds) { Animator::setDelay(seconds); }
void View::setAnimationCurve(AnimationCurve curve) { Animator::setCurve(curve); }
void View::setAnimationDidStop(std::function<void(bool)> handler) { Animator::setCompletion(std::move(handler)); }
void View::commitAnimations() { Animator::commit(); }
void View::setAnimationsEnabled(bool enabled) { Animator::setAnimationsEnabled(enabled); }

void View::changeAnimatable(AnimatedProperty property, const AnimatedValue& from, const AnimatedValue& to) {
  // Outside a transaction, or with animations switched off, a running track has to go, or its
  // presentation value would hide the value just set.
  if (Animator::current() && Animator::areAnimationsEnabled()) Animator::addTrack(*this, property, from, to);
  else Animator::dropTrack(*this, property);
}

std::optional<AnimatedValue> View::trackValue(AnimatedProperty property) const {
  for (const auto& track : tracks_) {
    if (track->property != property) continue;
    // Computed from the clock on each request, so nothing has to write to the view for every
    // frame. The setters also use the result as a test for a running track; an animated value of 0
    // still counts, since the optional is filled.
    const double now = RunLoop::main().now();
    const double t = track->transaction->progress(now);
    return Animator::interpolate(property, track->from, track->to, t);
  }
  return std::nullopt;
}

Point View::presentationCenter() const {
  auto v = trackValue(AnimatedProperty::Center);
  return v ? v->point : center_;
}
Rect View::presentationBounds() const {
  auto v = trackValue(AnimatedProperty::Bounds);
  return v ? v->rect : bounds_;
}
AffineTransform View::presentationTransform() const {
  auto v = trackValue(AnimatedProperty::Transform);
  return v ? v->transform : transform_;
}
double View::presentationAlpha() const {
  auto v = trackValue(AnimatedProperty::Alpha);
  return v ? v->number : alpha_;
}
Color View::presentationBackgroundColor() const {
  auto v = trackValue(AnimatedProperty::BackgroundColor);
  return v ? v->color : background_;
}
Rect View::presentationFrame() const {
  return frameFrom(presentationCenter(), presentationBounds(), presentationTransform());
}

bool View::hasRunningAnimations() const { return !tracks_.empty(); }

bool View::isAnimationBlockingTouches() const {
  // One blocking track is enough, and a completed transaction no longer blocks. As hitTest() stops
  // here, the subviews are blocked as well.
  for (const auto& track : tracks_)
    if (!track->transaction->allowsUserInteraction && !track->transaction->completed) return true;
  return false;
}

void View::removeAllAnimations() {
  // Goes by property and not over tracks_, which dropping may change during a loop. A new
  // animatable property must be added to this list, or its animation would go on.
  for (AnimatedProperty p : {AnimatedProperty::Center, AnimatedProperty::Bounds, AnimatedProperty::Transform,
                             AnimatedProperty::Alpha, AnimatedProperty::BackgroundColor})
    Animator::dropTrack(*this, p);
}

// --- Gesture recognizers ---

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
  if (!recognizer) return;
  // A recognizer belongs to one view at a time. The shared_ptr argument keeps it alive while its
  // old view lets go of it.
  if (recognizer->view_ && recognizer->view_ != this) recognizer->view_->removeGestureRecognizer(recognizer.get());
  recognizer->view_ = this;
  // Adding the same recognizer twice leaves one entry, so it is not listed twice for a touch.
  if (std::find(recognizers_.begin(), recognizers_.end(), recognizer) == recognizers_.end())
    recognizers_.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
  for (auto it = recognizers_.begin(); it != recognizers_.end(); ++it) {
    // A recognizer that is not in this list is left alone, so its link to another view survives.
    if (it->get() != recognizer) continue;
    (*it)->view_ = nullptr;
    recognizers_.erase(it);
    return;
  }
}

}  // namespace kes
