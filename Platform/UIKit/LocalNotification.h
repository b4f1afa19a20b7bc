// A notice the program schedules for a wall-clock time (local notices), with
// an optional daily repeat. The application keeps its own copy of each one it
// schedules; the one delivered is that copy, its fire date the moment it fell
// due. Plain value; main thread.
#pragma once

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/JsonValue.h"

namespace kes {

enum class CalendarUnit { None = 0, Day = 1 };

struct LocalNotification {
  WallTime fireDate;
  CalendarUnit repeatInterval = CalendarUnit::None;
  std::string alertBody;   // empty: nothing to show, only the handler hears of it
  Json userInfo;

  // The same local clock time on the next day (23:59:59 stays 23:59:59 across
  // a change of daylight saving time).
  static WallTime sameTimeNextDay(WallTime time);
};

}  // namespace kes
