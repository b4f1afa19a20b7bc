#include "Classes/UI/Setting/KestrovaUpgrade.h"

#include <atomic>

#include "Platform/Foundation/Log.h"

namespace {
std::atomic<int> checks{0};
}

void KestrovaUpgrade::doUpgrade() {
  KES_LOG_TRACE();
  ++checks;
}

int KestrovaUpgrade::checkCount() { return checks.load(); }
