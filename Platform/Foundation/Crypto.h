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
};

}  // namespace kes
