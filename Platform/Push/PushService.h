// The push service of this machine for the one Application: when the program
// asks to register for notices it delivers the device token (32 bytes, the
// same for every run on one application home) on a later turn of the main
// loop, and it listens for notices handed over by `kestrova --push` and gives
// each to the application as a remote notice.
//
// Ownership: the host makes one beside the Application, which must outlive
// it; it owns the transport's listener. Main thread, except that the
// registration may be asked from any thread.
#pragma once

#include <string>

#include "Platform/Push/PushTransport.h"

namespace kes {

class Application;

class PushService {
 public:
  static constexpr size_t kTokenBytes = 32;

  explicit PushService(Application& application) : app_(application) {}
  ~PushService();
  PushService(const PushService&) = delete;
  PushService& operator=(const PushService&) = delete;

  // Takes the application's registration requests and listens for notices;
  // false when no socket could be had (registration works all the same).
  bool start();
  void stop();
  const PushTransport& transport() const { return transport_; }

  // The token's bytes, made and kept beside Documents on first use.
  static std::string deviceToken();

 private:
  Application& app_;
  PushTransport transport_;
};

}  // namespace kes
