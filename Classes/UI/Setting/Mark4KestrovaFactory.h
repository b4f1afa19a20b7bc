// Hands out the one rate-the-app reminder of the process, made on first use
// (which also starts it afresh when the application version changed).
#pragma once

#include <memory>

class Mark4KestrovaReminderBase;

class Mark4KestrovaFactory {
 public:
  static std::shared_ptr<Mark4KestrovaReminderBase> getMark4KestrovaReminder();
};
