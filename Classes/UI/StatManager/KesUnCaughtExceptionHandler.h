// Installs the process's handler of uncaught exceptions.
#pragma once

class KesUnCaughtExceptionHandler {
 public:
  static void setDefaultHandler();
  static bool isInstalled();
};
