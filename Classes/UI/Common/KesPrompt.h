// The queue of short on-screen notices and the wait spinner, chosen by a type
// number (0 to 14, 10000 to 10004). The queue lives on the main thread: a
// call from any other thread is carried there first.
// For now the calls are only recorded in the log ("KesPrompt show %u" /
// "KesPrompt hide %u"); the panel itself comes with the prompt screen work.
#pragma once

#include "Platform/Foundation/JsonValue.h"

class KesPrompt {
 public:
  static KesPrompt& sharedInstance();
  KesPrompt(const KesPrompt&) = delete;
  KesPrompt& operator=(const KesPrompt&) = delete;

  // subInfo: the type's extra value (a number for type 8, a text for 10003), else null.
  void showPromptWithType(unsigned type, kes::Json subInfo = nullptr);
  void hidePromptWithType(unsigned type);

 private:
  KesPrompt() = default;
};
