// The Range header reader of the loopback file server. Input: the file size
// in decimal on the first line, the header after it. Properties: ranges to
// answer lie inside the file, each the right way round; a range set is only
// answered when it names at least one range; the Content-Range text of each
// names the range and the size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Net/ByteRange.h"
#include "tests/fuzz/FuzzCheck.h"

using kes::ByteRange;
using kes::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(bytes), size);
  size_t newline = input.find('\n');
  if (newline == std::string_view::npos || newline > 20) return 0;
  uint64_t fileSize = 0;
  for (char c : input.substr(0, newline)) {
    if (c < '0' || c > '9') return 0;
    fileSize = fileSize * 10 + static_cast<uint64_t>(c - '0');
  }
  const std::string_view header = input.substr(newline + 1);

  const ByteRange::Parsed parsed = ByteRange::parse(header, fileSize);
  switch (parsed.outcome) {
    case ByteRange::Outcome::WholeFile:
    case ByteRange::Outcome::Unsatisfiable:
      check(parsed.ranges.empty(), "no ranges come with a whole-file or unsatisfiable answer");
      break;
    case ByteRange::Outcome::Ranges:
      check(!parsed.ranges.empty(), "a partial answer has ranges");
      for (const auto& r : parsed.ranges) {
        check(r.first <= r.last, "a range runs forwards");
        check(r.last < fileSize, "a range ends inside the file");
        check(r.contentRange(fileSize) == "bytes " + std::to_string(r.first) + "-" + std::to_string(r.last) + "/" +
                                              std::to_string(fileSize),
              "the Content-Range names the range and the size");
      }
      break;
  }
  check(ByteRange::parse(header, fileSize).ranges == parsed.ranges, "the reading is a function of its input");
  return 0;
}
