/*
 * Checks counting code points, cutting text to a number of them, and finding where the last one
 * starts. Limits and counts are in code points, while the last start is a byte offset.
 */
#include "Platform/Foundation/Utf8Text.h"

#include <gtest/gtest.h>

namespace kes {
namespace {

TEST(Utf8Text, CountsCodePointsNotBytes) {
  struct Case {
    const char* text;
    size_t count;
  };
  const Case cases[] = {
      {"", 0}, {"abc", 3}, {"问题反馈", 4}, {"😀😀", 2}, {"a\xff" "b", 3} /* a stray byte counts once */,
      {"\xe4\xb8", 2} /* a cut-off sequence is two stray bytes */,
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8Text::codePointCount(c.text), c.count) << c.text;
}

TEST(Utf8Text, APrefixNeverSplitsACharacter) {
  const std::string family = "👨\u200D👩\u200D👧";   // five code points, one character
  const std::string flag = "🇨🇳";                    // two regional indicators
  struct Case {
    const char* name;
    std::string text;
    size_t count;
    std::string want;
  };
  // The limit is an upper bound, and the cut falls back to the end of a whole character. The
  // family takes five code points, so "ab" plus the family cut at 4 keeps only "ab", while 7 holds
  // both in full.
  const Case cases[] = {
      {"shorter than the limit", "好的", 5, "好的"},
      {"CJK", "问题反馈", 2, "问题"},
      {"emoji", "😀😁😂", 2, "😀😁"},
      {"inside a joined emoji", "ab" + family, 4, "ab"},
      {"after a joined emoji", "ab" + family + "c", 7, "ab" + family},
      {"between a flag's halves", "a" + flag + flag, 4, "a" + flag},
      {"after a whole flag", "a" + flag + flag, 3, "a" + flag},
      {"before a combining mark", "e\u0301e\u0301", 3, "e\u0301"},
      {"before a skin tone", "👍👍🏽", 2, "👍"},
      {"zero", "abc", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8Text::prefix(c.text, c.count), c.want) << c.name;
}

TEST(Utf8Text, LastCodePointStart) {
  EXPECT_EQ(Utf8Text::lastCodePointStart(""), 0u);
  EXPECT_EQ(Utf8Text::lastCodePointStart("ab"), 1u);
  // The character takes three bytes, but its start is still offset 1.
  EXPECT_EQ(Utf8Text::lastCodePointStart("a中"), 1u);
  EXPECT_EQ(Utf8Text::lastCodePointStart("a😀"), 1u);
}

}  // namespace
}  // namespace kes
