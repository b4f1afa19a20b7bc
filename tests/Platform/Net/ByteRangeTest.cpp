/*
 * Checks how a Range header is turned into byte ranges of a file whose size is known. A table of
 * headers separates three outcomes: ranges to serve, a header ignored in favour of the whole file,
 * and a well-formed request with no byte inside the file. Further tests feed very long lists to
 * the same parser and check the text and length made from a range. Both ends of a range are
 * inclusive.
 */
#include "Platform/Net/ByteRange.h"

#include <gtest/gtest.h>

using kes::ByteRange;
using Outcome = ByteRange::Outcome;

TEST(ByteRange, ReadsRangeHeadersAgainstTheFileSize) {
  struct Case {
    const char* header;
    uint64_t size;
    Outcome outcome;
    std::vector<ByteRange> ranges;
  };
  // "bytes=-300" of 1000 starts at 1000 - 300 = 700. Eight separate parts are still served, nine
  // are not. 18446744073709551615 is the largest 64-bit value, so it parses and is cut to 999;
  // 99999999999999999999 does not fit and voids the header.
  const Case cases[] = {
      {"", 1000, Outcome::WholeFile, {}},
      {"bytes=0-499", 1000, Outcome::Ranges, {{0, 499}}},
      {"BYTES=0-0", 1000, Outcome::Ranges, {{0, 0}}},
      {"bytes=500-", 1000, Outcome::Ranges, {{500, 999}}},
      {"bytes=-300", 1000, Outcome::Ranges, {{700, 999}}},
      {"bytes=-5000", 1000, Outcome::Ranges, {{0, 999}}},            // longer suffix: the whole file
      {"bytes=900-5000", 1000, Outcome::Ranges, {{900, 999}}},       // end cut to the last byte
      {"bytes=0-9, 20-29,-5", 1000, Outcome::Ranges, {{0, 9}, {20, 29}, {995, 999}}},
      {"bytes=-5,0-9", 1000, Outcome::Ranges, {{0, 9}, {995, 999}}},                  // sorted
      {"bytes=0-9,5-19,20-29", 1000, Outcome::Ranges, {{0, 29}}},   // overlapping and adjacent: one
      {"bytes=0-,0-,0-", 1000, Outcome::Ranges, {{0, 999}}},
      {"bytes=100-199,150-160,0-", 1000, Outcome::Ranges, {{0, 999}}},
      {"bytes=0-0,2-2,4-4,6-6,8-8,10-10,12-12,14-14", 1000, Outcome::Ranges,
       {{0, 0}, {2, 2}, {4, 4}, {6, 6}, {8, 8}, {10, 10}, {12, 12}, {14, 14}}},
      {"bytes=0-0,2-2,4-4,6-6,8-8,10-10,12-12,14-14,16-16", 1000, Outcome::WholeFile, {}},   // too many parts
      {"bytes=0-399,500-999", 1000, Outcome::WholeFile, {}},       // the parts would outgrow the file
      {"bytes= 0-9 ,, 20-29 ", 1000, Outcome::Ranges, {{0, 9}, {20, 29}}},   // empty elements skipped
      {"bytes=0-9,2000-3000", 1000, Outcome::Ranges, {{0, 9}}},     // the outside one is dropped
      {"bytes=1000-", 1000, Outcome::Unsatisfiable, {}},
      {"bytes=1000-1999,5000-", 1000, Outcome::Unsatisfiable, {}},
      {"bytes=-0", 1000, Outcome::Unsatisfiable, {}},
      {"bytes=0-", 0, Outcome::Unsatisfiable, {}},
      {"bytes=-10", 0, Outcome::Unsatisfiable, {}},
      {"bytes=9-5", 1000, Outcome::WholeFile, {}},                  // malformed: header ignored
      {"bytes=0-9,9-5", 1000, Outcome::WholeFile, {}},
      {"bytes=a-b", 1000, Outcome::WholeFile, {}},
      {"bytes=-", 1000, Outcome::WholeFile, {}},
      {"bytes=5", 1000, Outcome::WholeFile, {}},
      {"bytes=", 1000, Outcome::WholeFile, {}},
      {"bytes=,", 1000, Outcome::WholeFile, {}},
      {"bytes=+1-2", 1000, Outcome::WholeFile, {}},
      {"items=0-9", 1000, Outcome::WholeFile, {}},
      {"bytes=99999999999999999999-", 1000, Outcome::WholeFile, {}},   // past 64 bits
      {"bytes=0-99999999999999999999", 1000, Outcome::WholeFile, {}},
      {"bytes=0-18446744073709551615", 1000, Outcome::Ranges, {{0, 999}}},
  };
  for (const auto& c : cases) {
    auto parsed = ByteRange::parse(c.header, c.size);
    EXPECT_EQ(parsed.outcome, c.outcome) << c.header << " of " << c.size;
    // The other two outcomes want an empty list, so the good 0-9 in "bytes=0-9,9-5" must not be
    // left behind.
    EXPECT_EQ(parsed.ranges, c.ranges) << c.header << " of " << c.size;
  }
}

// However many ranges are asked, the answer never exceeds the file by more
// than a few part headers.
TEST(ByteRange, ManyRangesNeverOutgrowTheFile) {
  std::string header = "bytes=0-";
  for (int i = 0; i < 8000; ++i) header += ",0-";
  auto parsed = ByteRange::parse(header, 10240);
  EXPECT_EQ(parsed.ranges, (std::vector<ByteRange>{{0, 10239}}));
  // Blocks of ten bytes with gaps of ten, 0-9 up to 9980-9989: nothing merges, and though they
  // hold just 5000 of the 10240 bytes, they are too many parts.
  std::string scattered = "bytes=";
  for (int i = 0; i < 500; ++i) scattered += std::to_string(i * 20) + "-" + std::to_string(i * 20 + 9) + ",";
  EXPECT_EQ(ByteRange::parse(scattered, 10240).outcome, Outcome::WholeFile);
}

TEST(ByteRange, WritesTheContentRangeValue) {
  EXPECT_EQ((ByteRange{0, 499}).contentRange(1234), "bytes 0-499/1234");
  // Inclusive ends: 7 - 7 + 1 is one byte.
  EXPECT_EQ((ByteRange{7, 7}).length(), 1u);
}
