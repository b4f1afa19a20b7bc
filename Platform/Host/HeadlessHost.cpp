#include "Platform/Host/HeadlessHost.h"

#include "Platform/Foundation/RunLoop.h"

namespace kes {

namespace {
bool onVirtualClock() { return RunLoop::main().clock().isVirtual(); }
}  // namespace

void HeadlessHost::settle() {
  if (onVirtualClock()) RunLoop::main().advance(0);
  else RunLoop::main().runOnce();
}

void HeadlessHost::wait(double seconds) {
  if (onVirtualClock()) RunLoop::main().advance(seconds);
  else RunLoop::main().runFor(seconds);
}

}  // namespace kes
