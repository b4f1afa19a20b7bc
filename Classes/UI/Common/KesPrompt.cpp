/*
 * Carries show and hide calls to the main thread and logs them there.
 */
#include "Classes/UI/Common/KesPrompt.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

KesPrompt& KesPrompt::sharedInstance() {
  // Never deleted, so it stays valid for calls made while the program's static objects are being
  // destroyed.
  static KesPrompt* shared = new KesPrompt();
  return *shared;
}

void KesPrompt::showPromptWithType(unsigned type, kes::Json subInfo) {
  // The arguments are captured by value because the block may run after the caller has returned.
  kes::RunLoop::main().runOrPost([type, subInfo = std::move(subInfo)] {
    if (subInfo.is_null()) {
      kes::Log::format("KesPrompt show %u", type);
    } else {
      kes::Log::format("KesPrompt show %u %s", type, subInfo.dump().c_str());
    }
  });
}

void KesPrompt::hidePromptWithType(unsigned type) {
  kes::RunLoop::main().runOrPost([type] { kes::Log::format("KesPrompt hide %u", type); });
}
