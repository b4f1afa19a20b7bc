// What the player asks of the rate-the-app reminder.
#pragma once

#include <memory>

class Mark4KestrovaReminderInterface {
 public:
  virtual ~Mark4KestrovaReminderInterface() = default;

  virtual void markNow(std::weak_ptr<void> userInfo) = 0;
  virtual void doMarkRemind(std::weak_ptr<void> userInfo) = 0;
  virtual void checkVersion() = 0;
  virtual void markSuccess() {}
};
