/*
 * Works out the centred frame of a lone title text.
 */
#include "Classes/UI/MainView/Title/ChannelTitleUIInfoConfig.h"

#include <cmath>

kes::Rect ChannelTitleUIInfoConfig::getOnlyFirstLabelRect(kes::Size size) {
  // Truncated, then halved as integers, so the origin has whole points: width 101.5 gives 922,
  // then 461.
  const int x = static_cast<int>(std::trunc(1024 - size.width)) / 2;
  const int y = static_cast<int>(std::trunc(46 - size.height)) / 2;
  return {double(x), double(y), size.width, size.height};
}
