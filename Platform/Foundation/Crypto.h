// Digests as lowercase hexadecimal text (OpenSSL).
#pragma once

#include <optional>
#include <string>

namespace kes {

class Crypto {
 public:
  static std::string md5Hex(const std::string& bytes);
  static std::string sha1Hex(const std::string& bytes);
  static std::optional<std::string> md5FileHex(const std::string& path);   // streamed

  // Sets the crypto library up without its exit-time cleanup. Worker threads
  // (the HTTP client's) may still be using it while the process exits, and a
  // cleanup under their feet crashes. Called before main by every user.
  static bool initialiseLibrary();
};

}  // namespace kes
