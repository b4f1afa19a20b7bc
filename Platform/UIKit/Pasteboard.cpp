/*
 * Creates the shared board on first use and never deletes it.
 */
#include "Platform/UIKit/Pasteboard.h"

namespace kes {

Pasteboard& Pasteboard::generalPasteboard() {
  static Pasteboard* board = new Pasteboard();
  return *board;
}

}  // namespace kes
