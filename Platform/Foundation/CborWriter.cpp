/*
 * Encodes values as CBOR by appending to the caller's string, so the order of calls is the order
 * of the data. Inside a map the caller must alternate keys and values, and each begin call needs
 * its own end().
 */
#include "Platform/Foundation/CborWriter.h"

#include <bit>
#include <cstring>

namespace kes {

// Packs the major type into the top three bits and picks the shortest length form, most
// significant byte first. Values below 24 fit in the first byte. For example, major 0 with 500
// gives 19 01 F4.
void CborWriter::head(uint8_t major, uint64_t value) {
  const auto type = static_cast<uint8_t>(major << 5);
  auto push = [this](uint64_t v, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out_.push_back(static_cast<char>((v >> shift) & 0xFF));
  };
  if (value < 24) {
    out_.push_back(static_cast<char>(type | value));
  } else if (value <= 0xFF) {
    out_.push_back(static_cast<char>(type | 24));
    push(value, 1);
  } else if (value <= 0xFFFF) {
    out_.push_back(static_cast<char>(type | 25));
    push(value, 2);
  } else if (value <= 0xFFFFFFFFu) {
    out_.push_back(static_cast<char>(type | 26));
    push(value, 4);
  } else {
    out_.push_back(static_cast<char>(type | 27));
    push(value, 8);
  }
}

void CborWriter::text(const std::string& value) {
  head(3, value.size());
  out_.append(value);
}

void CborWriter::text(const char* value) {
  const size_t length = std::strlen(value);
  head(3, length);
  out_.append(value, length);
}

void CborWriter::integer(int64_t value) {
  // CBOR stores a negative n as -1 - n, so -500 is written as 499. Adding 1 before negating keeps
  // the smallest int64_t from overflowing.
  if (value >= 0) head(0, static_cast<uint64_t>(value));
  else head(1, static_cast<uint64_t>(-(value + 1)));
}

void CborWriter::number(double value) {
  out_.push_back(static_cast<char>(0xFB));
  const auto bits = std::bit_cast<uint64_t>(value);
  for (int shift = 56; shift >= 0; shift -= 8) out_.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

void CborWriter::bytes(const std::string& value) {
  head(2, value.size());
  out_.append(value);
}

void CborWriter::json(const Json& value) { Json::to_cbor(value, nlohmann::detail::output_adapter<char>(out_)); }

}  // namespace kes
