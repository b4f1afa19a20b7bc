// The fixture service one test program shares, with every server role of the
// client pointed at it. It starts on first use and stops when the program
// exits; each call points the roles at it again. Header only: the tests that
// use it link the application classes, the support library does not.
#pragma once

#include "Classes/Utility/KesServerSettings.h"
#include "tests/support/FixtureService.h"

namespace kes::test {

inline FixtureService& fixture() {
  static FixtureService service;
  static const bool started = (service.start(), true);
  (void)started;
  KesServerSettings::shared().setAllBaseAddresses(service.baseUrl());
  return service;
}

}  // namespace kes::test
