// A cached material as the player receives it: the local file and its size
// and play length in whole units.
#pragma once

#include <string>

class AdMaterialPlayInfo {
 public:
  std::string adID;
  std::string savingPath;   // the cached file
  double time = 0.0;        // whole seconds
  int ad_width = 0;
  int ad_height = 0;

  std::string description() const;
};
