// Calendar dates. "Now" follows the main run loop's clock, so a test on the
// virtual clock moves dates too. Stored times are "yyyy-MM-dd HH:mm:ss" in
// local time.
#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Clock.h"

namespace kes {

class Date {
 public:
  static WallTime now();
  static double secondsSince1970(WallTime t);
  static WallTime fromSecondsSince1970(double seconds);
  static double intervalBetween(WallTime later, WallTime earlier);   // seconds
  // The given local clock time on the local day of `day`.
  static WallTime sameDayAt(WallTime day, int hour, int minute, int second);
};

// Patterns use the letters yyyy MM dd HH mm ss (and SSS for milliseconds).
class DateFormatter {
 public:
  static constexpr const char* kStoredPattern = "yyyy-MM-dd HH:mm:ss";
  static std::string format(WallTime t, const std::string& pattern = kStoredPattern);
  // The same fields in UTC instead of local time.
  static std::string formatUTC(WallTime t, const std::string& pattern = kStoredPattern);
  static std::optional<WallTime> parse(const std::string& text, const std::string& pattern = kStoredPattern);

 private:
  static std::string formatIn(WallTime t, const std::string& pattern, bool utc);
};

}  // namespace kes
