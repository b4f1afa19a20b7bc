/*
 * Splits UTF-8 into code points and finds places where it can be cut. The counting calls only step
 * from one sequence to the next, while prefix() decodes the whole text so that it can look at the
 * code points on both sides of a cut. They share one rule for sequence lengths, so they agree on
 * malformed input.
 */
#include "Platform/Foundation/Utf8Text.h"

#include <vector>

namespace kes {

namespace {

struct CodePoint {
  char32_t value;
  size_t start;
};

// Lead bytes give the length; a sequence that is cut short or has a bad
// continuation is one stray byte.
size_t sequenceLength(std::string_view s, size_t i) {
  const unsigned char lead = static_cast<unsigned char>(s[i]);
  size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  if (i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

// Expects n from sequenceLength(). The mask keeps the lead byte's payload bits and each
// continuation byte adds six: E2 82 AC gives 0x2, then 0x82, then 0x20AC. A stray byte decodes to
// its own value, below 0x100, so it never passes for a combining mark.
char32_t decode(std::string_view s, size_t i, size_t n) {
  const unsigned char lead = static_cast<unsigned char>(s[i]);
  if (n == 1) return lead;
  char32_t value = lead & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) value = (value << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return value;
}

std::vector<CodePoint> codePoints(std::string_view s) {
  std::vector<CodePoint> points;
  for (size_t i = 0; i < s.size();) {
    const size_t n = sequenceLength(s, i);
    points.push_back({decode(s, i, n), i});
    i += n;
  }
  return points;
}

constexpr char32_t kZeroWidthJoiner = 0x200D;

bool isRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// Code points that belong to the character before them.
bool extendsPrevious(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) ||
         c == kZeroWidthJoiner || (c >= 0x3099 && c <= 0x309A);
}

// True when a cut before points[i] would split a character.
bool splitsCharacter(const std::vector<CodePoint>& points, size_t i) {
  if (i == 0 || i >= points.size()) return false;
  if (extendsPrevious(points[i].value) || points[i - 1].value == kZeroWidthJoiner) return true;
  if (isRegionalIndicator(points[i].value) && isRegionalIndicator(points[i - 1].value)) {
    size_t run = 0;   // indicators before the cut: an odd run leaves a flag's first half
    for (size_t k = i; k > 0 && isRegionalIndicator(points[k - 1].value); --k) ++run;
    // Flags pair up from the start of the run: with one or three indicators before the cut, the
    // last still waits for its partner; with two, the cut falls between flags.
    return run % 2 == 1;
  }
  return false;
}

}  // namespace

size_t Utf8Text::codePointCount(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); i += sequenceLength(text, i)) ++count;
  return count;
}

std::string Utf8Text::prefix(std::string_view text, size_t count) {
  const auto points = codePoints(text);
  if (count >= points.size()) return std::string(text);
  size_t cut = count;
  while (cut > 0 && splitsCharacter(points, cut)) --cut;
  // Stepping back can reach 0, so a limit smaller than the first whole character gives an empty
  // text.
  return std::string(text.substr(0, points[cut].start));
}

size_t Utf8Text::lastCodePointStart(std::string_view text) {
  size_t last = 0;
  for (size_t i = 0; i < text.size(); i += sequenceLength(text, i)) last = i;
  return last;
}

}  // namespace kes
