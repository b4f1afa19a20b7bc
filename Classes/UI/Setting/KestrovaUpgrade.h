// The upgrade checker: asks the update server whether a newer version exists.
#pragma once

class KestrovaUpgrade {
 public:
  void doUpgrade();
  static int checkCount();
};
