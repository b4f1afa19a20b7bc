/*
 * Records property changes made inside animation blocks as tracks on the views, and works out
 * their values over time. begin() pushes a transaction on a stack, addTrack() gives changes to the
 * innermost one, and commit() pops it and sets a timer for its end. The timer, or the takeover of
 * its last track, leads to finish(), which posts the completion to the main run loop. The stack
 * and the running count live in one shared state without a lock, so calls must not overlap between
 * threads.
 */
#include "Platform/UIKit/Animator.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/View.h"

namespace kes {

namespace {

struct State {
  std::vector<std::shared_ptr<AnimationTransaction>> open;   // begun, not committed
  bool enabled = true;
  int running = 0;   // committed transactions with tracks not yet done
  // Committed transactions, so that a reset can let go of what they hold.
  std::vector<std::weak_ptr<AnimationTransaction>> committed;
};

State& state() {
  static State s;
  return s;
}

// Cubic Bezier through (0,0), (x1,y1), (x2,y2), (1,1): y for a given x.
double bezier(double x1, double y1, double x2, double y2, double x) {
  auto at = [](double a, double b, double t) {
    const double u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
  };
  // Finds the curve parameter for x by halving. This works because x rises with t while x1 and x2
  // lie within 0 to 1; 60 halvings take the interval down to about the precision of a double. For
  // EaseInOut, x = 0.5 gives t = 0.5 and y = 0.5.
  double lo = 0, hi = 1, t = x;
  for (int i = 0; i < 60; ++i) {
    t = (lo + hi) * 0.5;
    if (at(x1, x2, t) < x) lo = t;
    else hi = t;
  }
  return at(y1, y2, t);
}

}  // namespace

// Ends a committed transaction once; the completed flag turns a repeated call away, so the running
// count drops only once for each commit().
void Animator::finish(const std::shared_ptr<AnimationTransaction>& txn) {
  if (txn->completed) return;
  txn->completed = true;
  if (txn->endTimer) txn->endTimer->invalidate();
  txn->endTimer.reset();
  --state().running;
  View::markDisplayChanged();
  if (txn->completion) {
    auto completion = std::move(txn->completion);
    const bool finished = !txn->interrupted;
    // Posted rather than called, so the completion can begin new animations without running in the
    // middle of a change to a view's tracks.
    RunLoop::main().post([completion, finished] { completion(finished); });
  }
}

// The end of a transaction: its tracks that were not taken over are done.
void Animator::reachEnd(const std::shared_ptr<AnimationTransaction>& txn) {
  for (const auto& weak : txn->views) {
    auto view = weak.lock();
    if (!view) continue;
    auto& tracks = view->tracks_;
    tracks.erase(std::remove_if(tracks.begin(), tracks.end(),
                                [&](const auto& tr) { return tr->transaction == txn; }),
                 tracks.end());
  }
  txn->liveTracks = 0;
  finish(txn);
}

double AnimationTransaction::progress(double now) const {
  if (duration <= 0) return now >= startTime ? 1.0 : 0.0;
  // Before the start the clamp gives 0, which holds the first value through the delay. With a
  // start of 10 and a duration of 2, now = 10.5 gives t = 0.25 before easing.
  const double t = std::clamp((now - startTime) / duration, 0.0, 1.0);
  return Animator::easedProgress(curve, t);
}

double Animator::easedProgress(AnimationCurve curve, double t) {
  switch (curve) {
    case AnimationCurve::Linear: return t;
    case AnimationCurve::EaseIn: return bezier(0.42, 0, 1, 1, t);
    case AnimationCurve::EaseOut: return bezier(0, 0, 0.58, 1, t);
    case AnimationCurve::EaseInOut: return bezier(0.42, 0, 0.58, 1, t);
  }
  return t;
}

AnimationTransaction* Animator::current() { return state().open.empty() ? nullptr : state().open.back().get(); }

void Animator::begin(double duration, double delay, unsigned options, std::function<void(bool)> completion) {
  auto txn = std::make_shared<AnimationTransaction>();
  txn->duration = std::max(0.0, duration);
  txn->startTime = std::max(0.0, delay);   // made absolute at commit
  // Bits 16 and 17 carry the curve, so the cast relies on the numeric values of AnimationCurve.
  txn->curve = static_cast<AnimationCurve>((options >> 16) & 0x3);
  txn->allowsUserInteraction = (options & AnimationOptionAllowUserInteraction) != 0;
  txn->completion = std::move(completion);
  // The delay counts from this call, not from commit().
  txn->startTime += RunLoop::main().now();
  state().open.push_back(std::move(txn));
}

void Animator::setDuration(double seconds) {
  if (auto* t = current()) t->duration = std::max(0.0, seconds);
}
void Animator::setDelay(double seconds) {
  // Replaces the start set by begin(), counting the delay from now.
  if (auto* t = current()) t->startTime = RunLoop::main().now() + std::max(0.0, seconds);
}
void Animator::setCurve(AnimationCurve curve) {
  if (auto* t = current()) t->curve = curve;
}
void Animator::setCompletion(std::function<void(bool)> completion) {
  if (auto* t = current()) t->completion = std::move(completion);
}

void Animator::commit() {
  auto& open = state().open;
  if (open.empty()) return;
  auto txn = open.back();
  open.pop_back();
  if (txn->liveTracks == 0) {
    // Nothing changed: the completion still runs, on a later turn.
    txn->completed = true;
    if (txn->completion) {
      auto completion = std::move(txn->completion);
      // A transaction can also get here after nested ones took over all its tracks; it is then
      // marked interrupted and reports false.
      const bool finished = !txn->interrupted;
      RunLoop::main().post([completion, finished] { completion(finished); });
    }
    return;
  }
  ++state().running;
  auto& committed = state().committed;
  // Drops entries whose transactions are gone, so the list doesn't grow with each commit.
  committed.erase(std::remove_if(committed.begin(), committed.end(), [](const auto& w) { return w.expired(); }),
                  committed.end());
  committed.push_back(txn);
  const double end = txn->startTime + txn->duration;
  // Time spent inside the block is taken off: begun at 10 with delay 0.5 and duration 1, a commit
  // at 10.2 waits 1.3 seconds. An end already past gives 0.
  const double wait = std::max(0.0, end - RunLoop::main().now());
  // The timer keeps the transaction until it ends; finish() breaks the cycle.
  txn->endTimer = RunLoop::main().schedule(wait, false, [txn] { reachEnd(txn); });
}

void Animator::setAnimationsEnabled(bool enabled) { state().enabled = enabled; }
bool Animator::areAnimationsEnabled() { return state().enabled; }
bool Animator::hasRunningAnimations() { return state().running > 0; }

void Animator::addTrack(View& view, AnimatedProperty property, const AnimatedValue& from, const AnimatedValue& to) {
  auto* open = current();
  if (!open) return;
  auto txn = state().open.back();
  for (auto& existing : view.tracks_) {
    if (existing->property == property && existing->transaction == txn) {
      // The from value stays that of the first change, so the animation still starts where the
      // property stood before the block.
      existing->to = to;   // set twice in one block: the last value wins
      return;
    }
  }
  // A view has at most one track per property, so an older transaction loses its track here and is
  // marked interrupted.
  dropTrack(view, property);
  auto track = std::make_shared<AnimationTrack>();
  track->property = property;
  track->from = from;
  track->to = to;
  track->transaction = txn;
  view.tracks_.push_back(track);
  ++txn->liveTracks;
  const auto self = view.weak_from_this();
  // Compares weak pointers by owner, without locking them, so a view with several animated
  // properties is listed once.
  const bool known = std::any_of(txn->views.begin(), txn->views.end(), [&](const auto& w) {
    return !w.owner_before(self) && !self.owner_before(w);
  });
  if (!known) txn->views.push_back(self);
}

void Animator::dropTrack(View& view, AnimatedProperty property) {
  auto& tracks = view.tracks_;
  auto it = std::find_if(tracks.begin(), tracks.end(), [&](const auto& t) { return t->property == property; });
  if (it == tracks.end()) return;
  // Copied before the erase, since the track may hold the last reference to its transaction.
  auto txn = (*it)->transaction;
  tracks.erase(it);
  txn->interrupted = true;
  if (--txn->liveTracks <= 0) {
    // An open transaction hasn't been counted as running yet, so finishing it here would upset the
    // count; commit() deals with it instead.
    const bool committed = std::none_of(state().open.begin(), state().open.end(),
                                        [&](const auto& t) { return t == txn; });
    if (committed) finish(txn);
  }
}

AnimatedValue Animator::interpolate(AnimatedProperty property, const AnimatedValue& from, const AnimatedValue& to,
                                    double t) {
  auto mix = [t](double a, double b) { return a + (b - a) * t; };
  // Starting from the end value leaves the fields this property doesn't use as they are in it.
  AnimatedValue v = to;
  switch (property) {
    case AnimatedProperty::Center: v.point = {mix(from.point.x, to.point.x), mix(from.point.y, to.point.y)}; break;
    case AnimatedProperty::Bounds:
      v.rect = {mix(from.rect.x(), to.rect.x()), mix(from.rect.y(), to.rect.y()),
                mix(from.rect.width(), to.rect.width()), mix(from.rect.height(), to.rect.height())};
      break;
    case AnimatedProperty::Transform: v.transform = interpolateTransform(from.transform, to.transform, t); break;
    case AnimatedProperty::Alpha: v.number = mix(from.number, to.number); break;
    case AnimatedProperty::BackgroundColor: v.color = Color::interpolate(from.color, to.color, t); break;
  }
  return v;
}

AffineTransform Animator::interpolateTransform(const AffineTransform& from, const AffineTransform& to, double t) {
  // The ends are returned as given, free of rounding and with any skew, which the split below
  // doesn't carry.
  if (t <= 0) return from;
  if (t >= 1) return to;
  // Through scale, rotation and translation, so a turn stays a turn on the way.
  struct Parts {
    double sx, sy, angle, tx, ty;
  };
  auto split = [](const AffineTransform& m) {
    const double sx = std::hypot(m.a, m.b);
    const double angle = std::atan2(m.b, m.a);
    const double det = m.a * m.d - m.b * m.c;
    // The determinant's sign goes into sy, so a mirror survives: a = 1, d = -1 gives sx = 1, angle
    // 0, sy = -1. When sx is 0 the division is avoided.
    const double sy = sx != 0 ? det / sx : std::hypot(m.c, m.d);
    return Parts{sx, sy, angle, m.tx, m.ty};
  };
  const Parts a = split(from), b = split(to);
  double da = b.angle - a.angle;
  // Takes the shorter way round: from 170 to -170 degrees the difference is -340, which becomes
  // 20.
  if (da > M_PI) da -= 2 * M_PI;
  if (da < -M_PI) da += 2 * M_PI;
  auto mix = [t](double x, double y) { return x + (y - x) * t; };
  const double angle = a.angle + da * t;
  AffineTransform m = AffineTransform::concat(AffineTransform::makeScale(mix(a.sx, b.sx), mix(a.sy, b.sy)),
                                              AffineTransform::makeRotation(angle));
  // Set after the product, so the translation moves in a straight line, unaffected by scale and
  // rotation.
  m.tx = mix(a.tx, b.tx);
  m.ty = mix(a.ty, b.ty);
  return m;
}

// The forgotten transactions end without their completions: the timers and
// the completions go now, so nothing they hold (the views) is kept.
void Animator::reset() {
  state().open.clear();
  state().running = 0;
  for (const auto& weak : state().committed) {
    auto txn = weak.lock();
    if (!txn || txn->completed) continue;
    // Marked first, so a later finish() returns at once and can't take the cleared running count
    // below zero.
    txn->completed = true;
    txn->completion = nullptr;
    if (txn->endTimer) txn->endTimer->invalidate();
    txn->endTimer.reset();
  }
  state().committed.clear();
}

}  // namespace kes
