/*
 * Renders a play info as one line of text; %f prints six decimals, so 15 seconds reads
 * time=15.000000.
 */
#include "Classes/UI/Player/AdMaterialPlayInfo.h"

#include <cstdio>

std::string AdMaterialPlayInfo::description() const {
  char numbers[128];
  std::snprintf(numbers, sizeof numbers, "time=%f;             ad_width=%d; ad_height=%d ]}", time, ad_width,
                ad_height);
  return "{ADMaterialEntity: [adID=" + adID + "; savingPath=" + savingPath + "; " + numbers;
}
