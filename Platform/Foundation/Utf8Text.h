// Counting and cutting UTF-8 text by characters rather than bytes, for the
// text boxes' length limits. A code point counts as one; a stray byte counts
// as one too. A cut never falls inside a code point, nor between a character
// and what extends it (combining marks, variation selectors, skin tones, a
// zero-width joiner and what it joins, the second half of a flag), so a
// limit never leaves half an emoji behind. Pure and thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kes {

class Utf8Text {
 public:
  static size_t codePointCount(std::string_view text);
  // The first `count` code points, stepped back to a character boundary.
  static std::string prefix(std::string_view text, size_t count);
  // Where the last code point starts (0 for an empty text).
  static size_t lastCodePointStart(std::string_view text);
};

}  // namespace kes
