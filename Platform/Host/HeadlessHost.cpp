/*
 * Drives the main run loop without a window: on a virtual clock, waiting advances the clock by the
 * given seconds, otherwise the loop runs in real time.
 */
#include "Platform/Host/HeadlessHost.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/WebEngine.h"

namespace kes {

namespace {
bool onVirtualClock() { return RunLoop::main().clock().isVirtual(); }
}  // namespace

HeadlessHost::HeadlessHost(Application& application) : HostDriver(application) { WebEngine::usePrivateDisplay(true); }

void HeadlessHost::settle() {
  // Advancing by zero leaves the virtual time where it is.
  if (onVirtualClock()) RunLoop::main().advance(0);
  else RunLoop::main().runOnce();
}

void HeadlessHost::wait(double seconds) {
  if (onVirtualClock()) RunLoop::main().advance(seconds);
  else RunLoop::main().runFor(seconds);
}

}  // namespace kes
