// One prompt asked of KesPrompt: its type, how long it stays once it is on
// screen, and the type's extra value (a number for type 8, a text for
// 10003, else null). A plain value.
#pragma once

#include "Platform/Foundation/JsonValue.h"

class PromptEntity {
 public:
  unsigned type = 0;
  double showForTime = 0;   // seconds, counted from the moment it shows
  kes::Json subInfo;
};
