// View animations on the main run loop's clock. View::animate() opens a
// transaction; every animatable property a view changes inside it (frame,
// center, bounds, transform, alpha, background colour) gets a track from its
// on-screen value to the new model value. The model value changes at once
// (getters answer it); drawing shows the track's value for the clock's now.
// A newer track of the same property of a view takes over from the running
// one, starting from where it stands on screen; the transaction that loses
// its last track calls its completion with finished = false. A transaction
// whose tracks all run to the end calls it with true, exactly at delay +
// duration (a timer of RunLoop::main()). Completions always run on a later
// turn of the loop, never inside the changes. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Foundation/Timer.h"
#include "Platform/Graphics/AffineTransform.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Rect.h"

namespace kes {

class View;

enum AnimationOptions : unsigned {
  AnimationOptionNone = 0,
  AnimationOptionAllowUserInteraction = 1u << 1,   // animating views still take touches
  AnimationOptionBeginFromCurrentState = 1u << 2,  // always the case here; accepted for callers
  AnimationOptionCurveEaseInOut = 0u << 16,
  AnimationOptionCurveEaseIn = 1u << 16,
  AnimationOptionCurveEaseOut = 2u << 16,
  AnimationOptionCurveLinear = 3u << 16,
};

enum class AnimationCurve { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3 };

enum class AnimatedProperty { Center = 0, Bounds = 1, Transform = 2, Alpha = 3, BackgroundColor = 4 };

// One animatable value of any of the property kinds.
struct AnimatedValue {
  Point point;
  Rect rect;
  AffineTransform transform;
  double number = 0;
  Color color;
};

class AnimationTransaction;

// The way one property of one view goes from a value to another.
struct AnimationTrack {
  AnimatedProperty property;
  AnimatedValue from;
  AnimatedValue to;
  std::shared_ptr<AnimationTransaction> transaction;
};

class AnimationTransaction : public std::enable_shared_from_this<AnimationTransaction> {
 public:
  double startTime = 0;   // loop clock, after the delay
  double duration = 0;
  AnimationCurve curve = AnimationCurve::EaseInOut;
  bool allowsUserInteraction = false;
  std::function<void(bool)> completion;

  double progress(double now) const;   // 0..1 with the curve applied
  bool isFinishedAt(double now) const { return now >= startTime + duration; }

  // Book-keeping by the Animator.
  int liveTracks = 0;
  bool interrupted = false;
  bool completed = false;
  std::shared_ptr<Timer> endTimer;
  std::vector<std::weak_ptr<View>> views;
};

class Animator {
 public:
  // The transaction views record their changes into, or nullptr.
  static AnimationTransaction* current();
  static void begin(double duration, double delay, unsigned options, std::function<void(bool)> completion);
  static void setDuration(double seconds);
  static void setDelay(double seconds);
  static void setCurve(AnimationCurve curve);
  static void setCompletion(std::function<void(bool)> completion);
  static void commit();

  // Turned off, changes inside animate() apply at once (completions still run).
  static void setAnimationsEnabled(bool enabled);
  static bool areAnimationsEnabled();

  // True while any track on any view has not reached its end.
  static bool hasRunningAnimations();
  static double defaultDuration() { return 0.2; }

  // For View: a track for a property change inside a transaction.
  static void addTrack(View& view, AnimatedProperty property, const AnimatedValue& from,
                       const AnimatedValue& to);
  // For View: a change outside any transaction drops the property's track.
  static void dropTrack(View& view, AnimatedProperty property);
  static double easedProgress(AnimationCurve curve, double t);
  static AnimatedValue interpolate(AnimatedProperty property, const AnimatedValue& from,
                                   const AnimatedValue& to, double t);
  static AffineTransform interpolateTransform(const AffineTransform& from, const AffineTransform& to,
                                              double t);
  // Forgets every running animation without calling completions (test resets).
  static void reset();

 private:
  static void reachEnd(const std::shared_ptr<AnimationTransaction>& transaction);
  static void finish(const std::shared_ptr<AnimationTransaction>& transaction);
};

}  // namespace kes
