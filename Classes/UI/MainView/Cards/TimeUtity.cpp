/*
 * Turns seconds since 1970 into a UTC date; 86400 gives 1970-01-02.
 */
#include "Classes/UI/MainView/Cards/TimeUtity.h"

#include "Platform/Foundation/Date.h"

std::string TimeUtity::tranAbsoluteTimeToMovieCardTime(double seconds) {
  return kes::DateFormatter::formatUTC(kes::Date::fromSecondsSince1970(seconds), "yyyy-MM-dd");
}
