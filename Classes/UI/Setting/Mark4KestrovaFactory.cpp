#include "Classes/UI/Setting/Mark4KestrovaFactory.h"

#include "Classes/UI/Setting/Mark4KestrovaReminderNormal.h"

std::shared_ptr<Mark4KestrovaReminderBase> Mark4KestrovaFactory::getMark4KestrovaReminder() {
  // Made once, under the compiler's lock for function-local statics; never freed.
  static auto* reminder = new std::shared_ptr<Mark4KestrovaReminderBase>([] {
    auto made = std::make_shared<Mark4KestrovaReminderNormal>();
    made->checkVersion();
    return made;
  }());
  return *reminder;
}
