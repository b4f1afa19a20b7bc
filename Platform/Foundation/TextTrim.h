// Cutting characters off both ends of a text (ASCII white space by default).
// Pure and thread-safe.
#pragma once

#include <string>

namespace kes {

class TextTrim {
 public:
  static constexpr const char* kWhiteSpace = " \t\r\n";
  static std::string trim(const std::string& text, const char* characters = kWhiteSpace);
};

}  // namespace kes
