// The ad-impression monitoring client the outside exposure reports ask
// first. This build has no such client: it claims no address, so every
// outside address is sent straight out.
#pragma once

#include <string>

class AdImpressionMonitor {
 public:
  static bool claimsUrl(const std::string&) { return false; }
  static void report(const std::string&) {}
};
