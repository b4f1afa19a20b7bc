/*
 * Moves a time on by one calendar day through the local calendar fields, not by adding 86400
 * seconds.
 */
#include "Platform/UIKit/LocalNotification.h"

#include <ctime>

namespace kes {

WallTime LocalNotification::sameTimeNextDay(WallTime time) {
  const auto since = time.time_since_epoch();
  const auto whole = std::chrono::duration_cast<std::chrono::seconds>(since);
  std::time_t seconds = static_cast<std::time_t>(whole.count());
  std::tm local{};
  localtime_r(&seconds, &local);
  // mktime carries an overflow, so January 32 becomes February 1.
  local.tm_mday += 1;
  // Makes mktime decide anew whether daylight saving applies on that day.
  local.tm_isdst = -1;
  const std::time_t next = std::mktime(&local);
  return WallTime(std::chrono::seconds(next)) + (since - whole);
}

}  // namespace kes
