// Time and duration texts, and the line count of a text.
#pragma once

#include <string>

#include "Platform/Foundation/Clock.h"
#include "Platform/Graphics/Font.h"

class Utility_Time {
 public:
  // Lines the text takes at the width; 0 for an empty text. Main thread only.
  static int getLinesWithText(const std::string& text, const kes::Font& textFont, float rectWidth,
                              kes::LineBreakMode lineBreakMode);
  // "yyyy年MM月dd日 上午|下午 hh:mm" in local time.
  static std::string getFormatTime(kes::WallTime date);
  // "MM:SS": whole minutes (at least two digits) and seconds.
  static std::string getTimeStr(double seconds);
  static std::string getPlayTimeStr(double position, double currDuration);
};
