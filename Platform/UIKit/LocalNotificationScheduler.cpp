/*
 * Each notice becomes an entry that goes from schedule to arm, which starts a one-shot timer, and
 * then to check, which either arms it again or delivers it.
 */
#include "Platform/UIKit/LocalNotificationScheduler.h"

#include <algorithm>

#include "Platform/Foundation/RunLoop.h"

namespace kes {

namespace {
double secondsUntil(WallTime time) {
  return std::chrono::duration<double>(time - RunLoop::main().clock().wallNow()).count();
}
}  // namespace

void LocalNotificationScheduler::schedule(const LocalNotification& notification) {
  auto entry = std::make_shared<Entry>(Entry{notification, nullptr});
  entries_.push_back(entry);
  arm(entry);
}

void LocalNotificationScheduler::cancelAll() {
  for (const auto& entry : entries_)
    if (entry->timer) entry->timer->invalidate();
  entries_.clear();
}

std::vector<LocalNotification> LocalNotificationScheduler::scheduled() const {
  std::vector<LocalNotification> out;
  for (const auto& entry : entries_) out.push_back(entry->notification);
  return out;
}

void LocalNotificationScheduler::arm(const std::shared_ptr<Entry>& entry) {
  // A notice 150 seconds away waits 60, 60 and then 30 seconds; a past one waits 0.
  const double wait = std::clamp(secondsUntil(entry->notification.fireDate), 0.0, kLongestWait);
  // The entry owns the timer, so a strong pointer in its callback could keep both alive in a
  // cycle.
  std::weak_ptr<Entry> weak = entry;
  entry->timer = RunLoop::main().schedule(wait, false, [this, weak] {
    if (auto e = weak.lock()) check(e);
  });
}

void LocalNotificationScheduler::check(const std::shared_ptr<Entry>& entry) {
  if (secondsUntil(entry->notification.fireDate) > kDueTolerance) return arm(entry);
  // Copied before the fire date moves on or the entry goes, so the handler gets the date that fell
  // due.
  const LocalNotification delivered = entry->notification;
  if (delivered.repeatInterval == CalendarUnit::Day) {
    // The next day after now, also when the machine slept through some.
    auto& next = entry->notification.fireDate;
    while (secondsUntil(next) <= kDueTolerance) next = LocalNotification::sameTimeNextDay(next);
    arm(entry);
  } else {
    entries_.erase(std::remove(entries_.begin(), entries_.end(), entry), entries_.end());
  }
  // Called last, when entries_ is settled, so the handler may itself schedule or cancel notices.
  due_(delivered);
}

}  // namespace kes
