/*
 * Checks the archive format that stores a JSON value as a CBOR payload inside a frame with magic,
 * length and checksum. Encoding and decoding are tried in memory and on disk, then bytes are
 * damaged in many ways, and all of those must read as absent. Helpers build valid frames by hand
 * so that bad payloads get past the checksum and reach the CBOR decoder.
 */
#include "Platform/Foundation/KeyedArchive.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Gzip.h"
#include "TempFolder.h"

using kes::FileManager;
using kes::Json;
using kes::KeyedArchive;

namespace {
// Covers multi-byte text, a fraction, nesting, null and a boolean. The binary value has no
// counterpart in JSON text, so it shows that the payload keeps more than text could.
Json sampleReply() {
  return Json{{"requestState", 0},
              {"title", "综艺 · 娱乐"},
              {"score", 8.5},
              {"list", Json::array({Json{{"name", "电视剧"}, {"ids", {1, 2, 3}}}, nullptr, true})},
              {"blob", Json::binary({1, 2, 3})}};
}
}  // namespace

TEST(KeyedArchive, RoundTripInMemoryAndOnDisk) {
  EXPECT_EQ(KeyedArchive::decode(KeyedArchive::encode(sampleReply())), sampleReply());
  EXPECT_EQ(KeyedArchive::decode(KeyedArchive::encode(Json::object())), Json::object());

  TempFolder temp;
  std::string path = temp.file("Caches/reply");
  ASSERT_TRUE(KeyedArchive::writeFile(path, sampleReply()));
  EXPECT_EQ(KeyedArchive::readFile(path), sampleReply());
  // The missing Caches folder was made on the way, and nothing but the finished file is left in
  // it.
  EXPECT_EQ(FileManager::list(temp.file("Caches")), std::vector<std::string>{"reply"});
}

TEST(KeyedArchive, CutOffDamagedOrForeignBytesReadAsAbsent) {
  std::string good = KeyedArchive::encode(sampleReply());
  // Tries each possible shorter length, from nothing up to one byte missing, so cuts inside the
  // magic, length, payload and checksum are all covered.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    EXPECT_FALSE(KeyedArchive::decode(good.substr(0, cut)).has_value()) << "cut at " << cut;
  }
  for (size_t at = 0; at < good.size(); ++at) {
    std::string flipped = good;
    // Changes a single bit in each byte in turn. Wherever it falls in the frame, the magic, the
    // length or the checksum no longer agrees with the rest.
    flipped[at] = static_cast<char>(flipped[at] ^ 0x20);
    EXPECT_FALSE(KeyedArchive::decode(flipped).has_value()) << "flip at " << at;
  }
  // The last entry holds a complete archive plus extra bytes: the length has to account for the
  // whole input, not just its beginning.
  const std::string foreign[] = {"", "bplist00\x01\x02", "{\"a\":1}", std::string(64, '\xff'),
                                 good + "trailing"};
  for (const auto& bytes : foreign) EXPECT_FALSE(KeyedArchive::decode(bytes).has_value());

  TempFolder temp;
  EXPECT_FALSE(KeyedArchive::readFile(temp.file("absent")).has_value());
  // With three bytes gone, part of the four-byte checksum at the end is missing.
  ASSERT_TRUE(FileManager::writeFileAtomically(temp.file("cut"), good.substr(0, good.size() - 3)));
  EXPECT_FALSE(KeyedArchive::readFile(temp.file("cut")).has_value());
}

namespace {
// A well-formed frame (magic, length, checksum) around any payload.
std::string framed(const std::string& payload) {
  std::string bytes = "KESARCH1";
  uint32_t length = static_cast<uint32_t>(payload.size());
  // Both numbers are written with the highest byte first: a length of 2 becomes 00 00 00 02.
  for (int s = 24; s >= 0; s -= 8) bytes.push_back(static_cast<char>((length >> s) & 0xFF));
  bytes += payload;
  // The checksum covers the payload alone, not the magic or the length.
  uint32_t crc = kes::Gzip::crc32(payload);
  for (int s = 24; s >= 0; s -= 8) bytes.push_back(static_cast<char>((crc >> s) & 0xFF));
  return bytes;
}

// CBOR arrays of one element nested `depth` deep around a null.
std::string nestedCbor(size_t depth) { return std::string(depth, '\x81') + '\xf6'; }
}  // namespace

// The payload opens a map of open length (0xbf), then announces a one-byte key (0x61) and stops.
// The inner macro checks for nullopt, the outer one for exceptions, so a decoder error may not
// escape to the caller.
TEST(KeyedArchive, ValidFrameAroundBadCborDoesNotThrow) {
  // The checksum passes, the decoder must still refuse.
  EXPECT_NO_THROW(EXPECT_FALSE(KeyedArchive::decode(framed("\xbf\x61")).has_value()));   // an unterminated map
}

TEST(KeyedArchive, ArchivesNestedDeeperThanTheLimitReadAsAbsent) {
  // Only the arrays count as levels; the null inside adds none, so this sits exactly on the limit.
  EXPECT_TRUE(KeyedArchive::decode(framed(nestedCbor(KeyedArchive::kMaxNestingDepth))).has_value());
  EXPECT_FALSE(KeyedArchive::decode(framed(nestedCbor(KeyedArchive::kMaxNestingDepth + 1))).has_value());
  // Deep enough to overflow the stack of a reader that recurses without a limit.
  EXPECT_FALSE(KeyedArchive::decode(framed(nestedCbor(2'000'000))).has_value());
}
