/*
 * Measures how many lines a text fills and turns dates and playback seconds into display texts,
 * keeping nothing between calls; the position and duration pair runs one formatter twice, so both
 * halves are rounded the same way.
 */
#include "Classes/Utility/Utility_Time.h"

#include <cmath>
#include <cstdio>
#include <ctime>

int Utility_Time::getLinesWithText(const std::string& text, const kes::Font& textFont, float rectWidth,
                                   kes::LineBreakMode lineBreakMode) {
  if (text.empty()) return 0;
  double lineHeight = textFont.sizeWithText(text).height;
  // Guards the division below against a font that measures zero height.
  if (lineHeight <= 0) return 0;
  double height = textFont.sizeWithText(text, kes::Size(rectWidth, 500), lineBreakMode).height;
  // A measured height of 50 with lines of 20 gives 2.5, so 3 lines.
  return static_cast<int>(std::ceil(height / lineHeight));
}

std::string Utility_Time::getFormatTime(kes::WallTime date) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(date);
  struct tm local {};
  localtime_r(&seconds, &local);
  // Hours 0 and 12 both read 12: 13 % 12 gives 1, but 0 % 12 gives 0 and is replaced.
  int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char text[96];
  std::snprintf(text, sizeof text, "%04d年%02d月%02d日 %s %02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour < 12 ? "上午" : "下午", hour12, local.tm_min);
  return text;
}

std::string Utility_Time::getTimeStr(double seconds) {
  // Positions from a player can be NaN or negative before it knows them.
  long long whole = (std::isfinite(seconds) && seconds > 0) ? static_cast<long long>(seconds) : 0;
  char text[48];
  // Minutes are not folded into hours: 3725.9 is cut to 3725 and reads "62:05".
  std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
  return text;
}

std::string Utility_Time::getPlayTimeStr(double position, double currDuration) {
  return getTimeStr(position) + "/" + getTimeStr(currDuration);
}
