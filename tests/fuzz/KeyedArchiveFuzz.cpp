// The keyed-archive reader of the reply cache. The input is read as a whole
// file, and again as the payload of a well-framed file (so the payload
// reader is reached past the checksum). Properties: a value read encodes and
// reads back the same; a file cut short by a byte reads as absent.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/Foundation/Gzip.h"
#include "Platform/Foundation/KeyedArchive.h"
#include "tests/fuzz/FuzzCheck.h"

using kes::fuzz::check;

namespace {

void appendBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::string framed(const std::string& payload) {
  std::string file = "KESARCH1";
  appendBigEndian(file, static_cast<uint32_t>(payload.size()));
  file += payload;
  appendBigEndian(file, kes::Gzip::crc32(payload));
  return file;
}

void checkRoundTrip(const std::string& file) {
  auto value = kes::KeyedArchive::decode(file);
  if (!value) return;
  const std::string encoded = kes::KeyedArchive::encode(*value);
  if (encoded.empty()) return;   // a value the format cannot hold is refused, not garbled
  auto reread = kes::KeyedArchive::decode(encoded);
  check(reread.has_value(), "an encoded value reads back");
  check(kes::KeyedArchive::encode(*reread) == encoded, "an encoded value reads back the same");
  check(!kes::KeyedArchive::decode(encoded.substr(0, encoded.size() - 1)), "a file cut short reads as absent");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string input(reinterpret_cast<const char*>(bytes), size);
  checkRoundTrip(input);
  checkRoundTrip(framed(input));
  return 0;
}
