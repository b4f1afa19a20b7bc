// The server token: a text that the "Server" header of every episode reply
// must contain (exact, case-sensitive) when the reply has that header; a
// reply that fails the test blocks its fetch run. The value comes from the
// configuration file's "download": {"serverToken": ...}, else the built-in
// default; tests set it. Main thread only, as the fetch runs that check it are.
#pragma once

#include <string>

class DownloadServerToken {
 public:
  static constexpr const char* kDefaultToken = "KesMedia";

  static std::string value();
  static void setValue(const std::string& token);
  // Reads the configuration file again (a missing or unusable entry gives the default).
  static void reload();

  // True when the header may pass: absent (nullptr) or containing the token.
  static bool accepts(const std::string* serverHeader);
};
