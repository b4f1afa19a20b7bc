/*
 * Keeps the text from its first character outside the given set to its last; with none, the result
 * is empty.
 */
#include "Platform/Foundation/TextTrim.h"

namespace kes {

std::string TextTrim::trim(const std::string& text, const char* characters) {
  size_t begin = text.find_first_not_of(characters);
  if (begin == std::string::npos) return "";
  size_t end = text.find_last_not_of(characters);
  return text.substr(begin, end - begin + 1);
}

}  // namespace kes
