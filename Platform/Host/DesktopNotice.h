// How the window host shows a local notice that fell due: a desktop notice
// through notify-send, titled with the program's name. Without notify-send,
// or for a notice with no text, it is only written to the log. Main thread.
#pragma once

#include "Platform/UIKit/LocalNotification.h"

namespace kes {

class DesktopNotice {
 public:
  static void show(const LocalNotification& notification);
  // The headless host's record of a notice.
  static void record(const LocalNotification& notification);
};

}  // namespace kes
