// The date a card shows for a release time.
#pragma once

#include <string>

class TimeUtity {
 public:
  TimeUtity() = delete;
  // The UTC date of that moment as yyyy-MM-dd. seconds since 1970, as a
  // 64-bit number: a 32-bit float would move present-day times by up to
  // two minutes and so change the date near midnight.
  static std::string tranAbsoluteTimeToMovieCardTime(double seconds);
};
