/*
 * Turns a Range header into sorted, separate byte ranges, or settles on the whole file or an
 * unsatisfiable result. parse() checks the unit and splits the list at commas, oneRange() reads
 * each item against the file size, then merged() joins what is left and cheaperWhole() weighs it.
 * One malformed item discards the whole header, while an item outside the file is merely left out.
 */
#include "Platform/Net/ByteRange.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace kes {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool startsWithBytesUnit(std::string_view s) {
  static constexpr std::string_view unit = "bytes=";
  if (s.size() < unit.size()) return false;
  // The unit matches in any letter case; the cast is needed because tolower is undefined for
  // negative char values.
  for (size_t i = 0; i < unit.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != unit[i]) return false;
  return true;
}

// Digits only; nullopt for anything else or a value past 64 bits.
std::optional<uint64_t> number(std::string_view s) {
  if (s.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, as unsigned arithmetic would wrap silently.
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// One range of the list. nullopt: malformed (the whole header is then ignored).
// An empty optional inside: well formed but outside the file.
std::optional<std::optional<ByteRange>> oneRange(std::string_view s, uint64_t size) {
  size_t dash = s.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  std::string_view head = trim(s.substr(0, dash)), tail = trim(s.substr(dash + 1));
  if (head.empty()) {   // suffix: the last N bytes
    auto suffix = number(tail);
    if (!suffix) return std::nullopt;
    // Returning here for an empty file also keeps size - 1 below from wrapping.
    if (*suffix == 0 || size == 0) return std::optional<ByteRange>{};
    uint64_t n = std::min(*suffix, size);
    // With size 1000, "-500" gives 500 to 999 and "-5000" gives 0 to 999.
    return std::optional<ByteRange>{ByteRange{size - n, size - 1}};
  }
  auto first = number(head);
  if (!first) return std::nullopt;
  uint64_t last = UINT64_MAX;
  if (!tail.empty()) {
    auto given = number(tail);
    if (!given || *given < *first) return std::nullopt;
    last = *given;
  }
  // Checked after the syntax, so "9-5" is malformed even when 9 lies past the end.
  if (*first >= size) return std::optional<ByteRange>{};
  return std::optional<ByteRange>{ByteRange{*first, std::min(last, size - 1)}};
}

// Sorted by start; a range that overlaps or touches the one before joins it.
std::vector<ByteRange> merged(std::vector<ByteRange> ranges) {
  std::sort(ranges.begin(), ranges.end(), [](const ByteRange& a, const ByteRange& b) { return a.first < b.first; });
  std::vector<ByteRange> out;
  for (const auto& range : ranges) {
    // The + 1 joins neighbours: 0-99 and 100-199 become 0-199. It cannot wrap, since oneRange()
    // keeps last below the file size.
    if (!out.empty() && range.first <= out.back().last + 1) {
      // The maximum matters when a range lies inside the one before, as 100-199 in 0-499.
      out.back().last = std::max(out.back().last, range.last);
    } else {
      out.push_back(range);
    }
  }
  return out;
}

bool cheaperWhole(const std::vector<ByteRange>& ranges, uint64_t fileSize) {
  if (ranges.size() <= 1) return false;
  if (ranges.size() > ByteRange::kMaxParts) return true;
  uint64_t cost = 0;
  for (const auto& range : ranges) cost += range.length() + ByteRange::kPartOverhead;
  // Two 10-byte ranges cost 220, so a 200-byte file is sent whole.
  return cost >= fileSize;
}

}  // namespace

std::string ByteRange::contentRange(uint64_t fileSize) const {
  return "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(fileSize);
}

ByteRange::Parsed ByteRange::parse(std::string_view header, uint64_t fileSize) {
  header = trim(header);
  if (!startsWithBytesUnit(header)) return {};
  std::string_view list = header.substr(6);
  Parsed parsed;
  bool anyRange = false;
  while (true) {
    size_t comma = list.find(',');
    std::string_view item = trim(list.substr(0, comma));
    if (!item.empty()) {   // empty list elements are allowed and skipped
      auto one = oneRange(item, fileSize);
      if (!one) return {};
      anyRange = true;
      if (*one) parsed.ranges.push_back(**one);
    }
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  // A list of nothing but commas counts as malformed, not as unsatisfiable.
  if (!anyRange) return {};
  parsed.ranges = merged(std::move(parsed.ranges));
  if (cheaperWhole(parsed.ranges, fileSize)) return {};
  parsed.outcome = parsed.ranges.empty() ? Outcome::Unsatisfiable : Outcome::Ranges;
  return parsed;
}

}  // namespace kes
