/*
 * Supplies the one shared Screen, built on first use.
 */
#include "Platform/UIKit/Screen.h"

namespace kes {

const Screen& Screen::mainScreen() {
  static const Screen screen;
  return screen;
}

}  // namespace kes
