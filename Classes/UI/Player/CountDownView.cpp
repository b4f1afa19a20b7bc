/*
 * Runs a countdown on the main run loop and shows the whole seconds left in a label. Elapsed time
 * is read from the run loop's clock, not counted in ticks: beforeUseTime_ holds the stretches
 * closed by pause(), and beginTime_ marks the start of the open one. tick() refreshes the text and
 * decides when time is up, while stop() ends the run early. The look comes from a JSON resource,
 * with defaults.
 */
#include "Classes/UI/Player/CountDownView.h"

#include <cmath>
#include <cstdio>

#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

using namespace kes;

namespace {

// Timer fire dates add up their intervals, so an elapsed time can fall a
// hair short of the whole second it stands for.
constexpr double kTolerance = 1e-6;

// Anything but a list of four gives the fallback, yet a wrong element inside such a list only
// becomes 0: [1, "x", 0.5, 1] gives 1, 0, 0.5, 1.
Color colorOf(const Json& value, Color fallback) {
  if (!value.is_array() || value.size() != 4) return fallback;
  double parts[4];
  for (size_t i = 0; i < 4; ++i) parts[i] = value[i].is_number() ? value[i].get<double>() : 0.0;
  return {parts[0], parts[1], parts[2], parts[3]};
}

Rect rectOf(const Json& value, Rect fallback) {
  if (!value.is_array() || value.size() != 4) return fallback;
  double parts[4];
  for (size_t i = 0; i < 4; ++i) parts[i] = value[i].is_number() ? value[i].get<double>() : 0.0;
  return {parts[0], parts[1], parts[2], parts[3]};
}

Json layoutResource() {
  const auto text = FileManager::readFile(FileManager::join(AppFolders::resources(), "CountDownView.json"));
  auto parsed = text ? JsonValue::parse(*text) : std::nullopt;
  if (!parsed || !parsed->is_object()) {
    Log::line("CountDownView: its layout resource is missing or unreadable; using the built-in look");
    return Json::object();
  }
  return *parsed;
}

}  // namespace

CountDownView::CountDownView() : View(Rect(Point(0, 0), countDownViewSize())) {}

CountDownView::~CountDownView() { stopTimer(); }

std::shared_ptr<CountDownView> CountDownView::loadViewFromNib() {
  std::shared_ptr<CountDownView> view(new CountDownView());
  const Json layout = layoutResource();
  view->setBackgroundColor(colorOf(JsonValue::array(layout, "backgroundColor"), Color(0, 0, 0, 0.6)));
  view->layer().setCornerRadius(JsonValue::number(layout, "cornerRadius", 0));
  const Json label = JsonValue::object(layout, "timeLabel");
  view->timeLabel_ = std::make_shared<Label>(rectOf(JsonValue::array(label, "frame"), view->bounds()));
  const double size = JsonValue::number(label, "fontSize", 18);
  view->timeLabel_->setFont(JsonValue::boolean(label, "bold") ? Font::boldSystemFontOfSize(size) : Font::systemFontOfSize(size));
  view->timeLabel_->setBackgroundColor(Color::clearColor());
  view->timeLabel_->setTextColor(colorOf(JsonValue::array(label, "textColor"), Color::whiteColor()));
  view->timeLabel_->setTextAlignment(JsonValue::text(label, "alignment") == "left" ? TextAlignment::Left : TextAlignment::Center);
  view->addSubview(view->timeLabel_);
  return view;
}

void CountDownView::reset() {
  stopTimer();
  currentTime_ = beforeUseTime_ = interval_ = 0;
  runing_ = paused_ = false;
}

bool CountDownView::startWtihDuration(double duration, double interval) {
  // Written as !(x > 0) so that NaN is refused too.
  if (!(duration > 0) || !(interval > 0) || runing_) return false;
  // Clears what the last run left: stop() during a pause leaves paused_ set, and elapsed() would
  // then never advance.
  reset();
  duration_ = duration;
  interval_ = interval;
  beginTime_ = RunLoop::main().now();
  updateText();
  startTimer();
  runing_ = true;
  if (auto d = delegate.lock()) d->didCountDownBegin(*this);
  return true;
}

double CountDownView::elapsed() {
  double t = beforeUseTime_;
  if (runing_ && !paused_) t += RunLoop::main().now() - beginTime_;
  // The cap keeps a late tick from reporting more than the full duration.
  currentTime_ = std::min(t, duration_);
  return currentTime_;
}

void CountDownView::tick() {
  elapsed();
  updateText();
  if (currentTime_ + kTolerance >= duration_) {
    currentTime_ = duration_;
    // The run is closed before the delegate hears of it, so the delegate can start a new countdown
    // from inside the call.
    stopTimer();
    runing_ = false;
    if (auto d = delegate.lock()) d->didCountDownStoped(*this, CountDownRanOut, currentTime_);
    return;
  }
  if (auto d = delegate.lock()) d->didCountDownTimeChanged(*this, currentTime_);
}

void CountDownView::updateText() {
  // With a duration of 15 and 2.9999999 s elapsed, the tolerance makes 3 whole seconds, so 12 are
  // left; with 5.5 and 1 the 4.5 is cut to 4.
  const double left = std::trunc(duration_ - std::trunc(currentTime_ + kTolerance));
  char text[32];
  std::snprintf(text, sizeof text, " %02d ", int(std::max(0.0, std::min(left, 99999.0))));
  timeLabel_->setText(text);
}

void CountDownView::startTimer() {
  stopTimer();
  // The weak reference keeps the timer from holding the view alive. shared_from_this() needs a
  // view owned by a shared_ptr, as loadViewFromNib() makes it.
  auto weak = std::weak_ptr<CountDownView>(std::static_pointer_cast<CountDownView>(shared_from_this()));
  timer_ = RunLoop::main().schedule(interval_, true, [weak] {
    if (auto view = weak.lock()) view->tick();
  });
}

void CountDownView::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void CountDownView::pause() {
  if (!runing_ || paused_) return;
  stopTimer();
  paused_ = true;
  beforeUseTime_ += RunLoop::main().now() - beginTime_;
}

void CountDownView::resume() {
  if (!runing_ || !paused_) return;
  startTimer();
  paused_ = false;
  // The new stretch starts here, which leaves the pause out: 4 s run, 10 s paused and 1 s run give
  // 5.
  beginTime_ = RunLoop::main().now();
}

void CountDownView::stop() {
  if (!runing_) return;
  // Must come before runing_ is cleared, as elapsed() adds the open stretch only while it is set.
  elapsed();
  stopTimer();
  runing_ = false;
  if (auto d = delegate.lock()) d->didCountDownStoped(*this, CountDownStoppedOutside, currentTime_);
}

void CountDownView::willMoveToSuperview(View* newSuperview) {
  if (!newSuperview) stopTimer();
}
