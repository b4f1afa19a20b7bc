/*
 * Refuses the empty text before hashing, so callers must handle nullopt.
 */
#include "Classes/Utility/MD5String.h"

#include "Platform/Foundation/Crypto.h"

std::optional<std::string> MD5String(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return kes::Crypto::md5Hex(text);
}
