// The application's scheduled local notices and the timers that deliver them.
// Wall-clock times are turned into run-loop timers of the main loop's clock:
// on the virtual clock a notice falls due exactly when the test moves time
// past it; on the real clock the timer wakes at least once a minute and looks
// again, so a changed system time or a suspended machine is caught up. A
// notice whose time has passed when it is scheduled falls due at once. A
// daily notice is set again for the next day each time it falls due.
//
// Owned by the Application; `due` is called on the main loop for each notice.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Foundation/Timer.h"
#include "Platform/UIKit/LocalNotification.h"

namespace kes {

class LocalNotificationScheduler {
 public:
  static constexpr double kLongestWait = 60.0;
  static constexpr double kDueTolerance = 0.001;   // timers and wall clock differ by rounding

  explicit LocalNotificationScheduler(std::function<void(const LocalNotification&)> due) : due_(std::move(due)) {}
  ~LocalNotificationScheduler() { cancelAll(); }
  LocalNotificationScheduler(const LocalNotificationScheduler&) = delete;
  LocalNotificationScheduler& operator=(const LocalNotificationScheduler&) = delete;

  void schedule(const LocalNotification& notification);
  void cancelAll();
  std::vector<LocalNotification> scheduled() const;

 private:
  struct Entry {
    LocalNotification notification;
    std::shared_ptr<Timer> timer;
  };
  void arm(const std::shared_ptr<Entry>& entry);
  void check(const std::shared_ptr<Entry>& entry);

  std::function<void(const LocalNotification&)> due_;
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace kes
