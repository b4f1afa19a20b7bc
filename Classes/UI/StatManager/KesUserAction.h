// Builds the "bootstrap" usage line of this start (device identity, network,
// memory, screen) and hands it to the usage log. Made by the main screen on
// its first load, used once and dropped.
#pragma once

#include <string>

class KesUserAction {
 public:
  void bootStartUpdate();
  std::string bootstrapLine() const;

  // Field 9: milliseconds, or when the clock went backwards the negative
  // difference in seconds as it is.
  static double elapsedField(double seconds);
};
