// zlib compression: gzip and zlib/deflate bodies, crc32.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kes {

class Gzip {
 public:
  // Accepts gzip, zlib or raw deflate data; nullopt when damaged.
  static std::optional<std::string> inflate(const std::string& compressed);
  static std::string deflateGzip(const std::string& bytes);
  static uint32_t crc32(const std::string& bytes);
  static uint32_t crc32(const char* bytes, size_t size);
};

}  // namespace kes
