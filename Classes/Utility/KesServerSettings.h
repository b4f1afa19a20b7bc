// The base address of every server role, read once from the configuration
// file and otherwise at their built-in defaults. The file is JSON:
//   {"servers": {"frontend": "http://127.0.0.1:8080", "ad": ..., "statistics": ...,
//                "logUpload": ..., "update": ..., "push": ..., "feedback": ...,
//                "serverTable": ...}}
// and lives at $KES_CONFIG, else beside the Documents folder ("kestrova.conf").
// Roles the file leaves out keep their defaults; an address that is not http
// or https is ignored with a log line. Tests and the demo point every role at
// the fixture service. Main thread only: every reader is a request, a report or
// a screen of the main run loop.
#pragma once

#include <map>
#include <string>

#include "Platform/Foundation/JsonValue.h"

class KesServerSettings {
 public:
  enum class Role {
    JsonFrontEnd,
    AdServer,
    StatisticsServer,   // the quality and usage reports (GET)
    LogUploadServer,
    UpdateServer,
    PushServer,
    FeedbackServer,
    ServerTable,
  };

  static KesServerSettings& shared();

  // Without a trailing "/"; paths are appended to it.
  std::string baseAddress(Role role);
  void setBaseAddress(Role role, const std::string& address);
  // Every role at the same address (a test's fixture service).
  void setAllBaseAddresses(const std::string& address);

  // Reads the file again; roles it does not name fall back to the defaults.
  void reload();
  static std::string configurationPath();
  // The object the configuration file holds under the name, read afresh
  // ({} when the file, the name or an object there is missing).
  static kes::Json configurationSection(const std::string& name);
  static const char* keyOfRole(Role role);

 private:
  KesServerSettings() = default;
  void loadIfNeeded();
  void applyDefaults();

  bool loaded_ = false;
  std::map<Role, std::string> addresses_;
};
