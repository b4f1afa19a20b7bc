// The byte ranges of an HTTP Range header, read against the size of the file
// they ask for: the file server's one reader of the header. Pure functions
// of their arguments, usable from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kes {

struct ByteRange {
  uint64_t first = 0;
  uint64_t last = 0;   // inclusive

  uint64_t length() const { return last - first + 1; }
  // "bytes 0-499/1234", the Content-Range value of this range of a file.
  std::string contentRange(uint64_t fileSize) const;
  bool operator==(const ByteRange&) const = default;

  enum class Outcome {
    WholeFile,       // no header, another unit or a malformed header: answer 200
    Ranges,          // answer 206 with these ranges: sorted, overlapping and adjacent ones merged
    Unsatisfiable,   // well formed, but no range falls inside the file: 416
  };
  struct Parsed {
    Outcome outcome = Outcome::WholeFile;
    std::vector<ByteRange> ranges;
  };
  // A list that still has more parts than this once merged is answered whole.
  static constexpr size_t kMaxParts = 8;
  // What one part of a multipart answer costs beyond its bytes (boundary and
  // part headers), roughly: a list whose answer would outgrow the file is
  // answered whole.
  static constexpr uint64_t kPartOverhead = 100;

  // Reads "bytes=0-499", "bytes=500-", "bytes=-500" and lists of them; ends
  // past the file are cut to its last byte. Many small or overlapping ranges
  // cannot make an answer larger than the file: they are merged, and a list
  // with more than kMaxParts parts, or whose parts would cost more than the
  // file, becomes WholeFile.
  static Parsed parse(std::string_view header, uint64_t fileSize);
};

}  // namespace kes
