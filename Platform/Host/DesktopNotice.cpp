/*
 * Logs a local notice and, when it has text, passes it to notify-send; show records first, so the
 * log has the notice even if the program does not start.
 */
#include "Platform/Host/DesktopNotice.h"

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DesktopProgram.h"
#include "Platform/Foundation/Log.h"

namespace kes {

namespace {
constexpr const char* kTitle = "Kestrova Pad";
}

void DesktopNotice::record(const LocalNotification& notification) {
  Log::line("local notice at " + DateFormatter::format(notification.fireDate) + ": " + notification.alertBody);
}

void DesktopNotice::show(const LocalNotification& notification) {
  record(notification);
  if (notification.alertBody.empty()) return;
  // The "--" ends the options, so a body that begins with a dash is taken as text.
  if (!DesktopProgram::start("notify-send", {"--app-name", kTitle, "--", kTitle, notification.alertBody}))
    Log::line("local notice: notify-send is not available");
}

}  // namespace kes
