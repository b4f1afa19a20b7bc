/*
 * Packs a CBOR payload between a header and a checksum and unpacks it again only if length and
 * checksum agree. Encoding appends everything to one string, so the length is patched in once the
 * payload size is known. Failure travels as an empty string out of encode() and as nullopt out of
 * decode(), and a failed encode leaves the target file untouched.
 */
#include "Platform/Foundation/KeyedArchive.h"

#include <cstdint>
#include <vector>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Gzip.h"
#include "Platform/Foundation/Log.h"

namespace kes {

// Layout: "KESARCH1", payload length (4 bytes, big-endian), the CBOR payload,
// then the crc32 of the payload (4 bytes, big-endian).
namespace {
constexpr char kMagic[] = "KESARCH1";
// Leaves out the terminating zero byte, so the magic takes 8 bytes and the header 12.
constexpr size_t kMagicSize = sizeof(kMagic) - 1;
constexpr size_t kHeaderSize = kMagicSize + 4;
constexpr size_t kTrailerSize = 4;

void appendBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

uint32_t readBigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  // Without the unsigned char cast a byte from 0x80 up would be sign-extended where char is signed
  // and overwrite the higher bytes. 00 00 01 2C gives 300.
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}
}  // namespace

std::string KeyedArchive::encode(const Json& dictionary) {
  return encode([&dictionary](CborWriter& writer) { writer.json(dictionary); });
}

// The payload is written in place, behind a length that is filled in after.
std::string KeyedArchive::encode(const PayloadWriter& writePayload) {
  std::string out(kMagic, kMagicSize);
  appendBigEndian(out, 0);
  try {
    CborWriter writer(out);
    writePayload(writer);
  } catch (const std::exception& e) {
    Log::format("KeyedArchive: cannot encode: %s", e.what());
    return "";
  }
  size_t length = out.size() - kHeaderSize;
  std::string lengthBytes;
  appendBigEndian(lengthBytes, static_cast<uint32_t>(length));
  // Four bytes replace four, so the payload does not move.
  out.replace(kMagicSize, 4, lengthBytes);
  appendBigEndian(out, Gzip::crc32(out.data() + kHeaderSize, length));
  return out;
}

std::optional<Json> KeyedArchive::decode(const std::string& bytes) {
  // At least 16 bytes must be there, which keeps the reads and the subtraction below in range.
  if (bytes.size() < kHeaderSize + kTrailerSize) return std::nullopt;
  if (bytes.compare(0, kMagicSize, kMagic) != 0) return std::nullopt;
  uint64_t length = readBigEndian(bytes, kMagicSize);
  if (length != bytes.size() - kHeaderSize - kTrailerSize) return std::nullopt;
  std::string payload = bytes.substr(kHeaderSize, length);
  if (Gzip::crc32(payload) != readBigEndian(bytes, kHeaderSize + length)) return std::nullopt;
  try {
    return JsonValue::parseCbor(payload, kMaxNestingDepth);
  } catch (const std::exception& e) {
    Log::format("KeyedArchive: cannot decode: %s", e.what());
    return std::nullopt;
  }
}

bool KeyedArchive::writeFile(const std::string& path, const Json& dictionary) {
  std::string bytes = encode(dictionary);
  // Even the smallest archive has 16 bytes, so empty can only mean a failed encode.
  if (bytes.empty()) return false;
  return FileManager::writeFileAtomically(path, bytes);
}

bool KeyedArchive::writeFile(const std::string& path, const PayloadWriter& writePayload) {
  std::string bytes = encode(writePayload);
  if (bytes.empty()) return false;
  return FileManager::writeFileAtomically(path, bytes);
}

std::optional<Json> KeyedArchive::readFile(const std::string& path) {
  auto bytes = FileManager::readFile(path);
  if (!bytes) return std::nullopt;
  return decode(*bytes);
}

}  // namespace kes
