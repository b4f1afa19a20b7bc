/*
 * Checks that one inflate call recognises gzip, zlib and raw deflate data, and that damaged input
 * gives nullopt. Gzip writes only the first form here, so a helper makes the other two directly
 * with zlib.
 */
#include "Platform/Foundation/Gzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

using kes::Gzip;

namespace {
// The sign of windowBits picks the wrapping: MAX_WBITS gives a zlib header and checksum,
// -MAX_WBITS bare deflate data.
std::string compressWith(const std::string& bytes, int windowBits) {
  z_stream s{};
  deflateInit2(&s, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  // deflateBound is the worst case for this input, so one deflate call with Z_FINISH can complete
  // without a loop.
  std::string out(deflateBound(&s, bytes.size()) + 32, '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  s.avail_in = static_cast<uInt>(bytes.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  deflate(&s, Z_FINISH);
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}
}  // namespace

TEST(Gzip, InflatesGzipZlibAndRawDeflate) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "电视剧 " + std::to_string(i) + "\n";
  std::string gz = Gzip::deflateGzip(text);
  ASSERT_GE(gz.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(gz[0]), 0x1f);
  EXPECT_EQ(static_cast<unsigned char>(gz[1]), 0x8b);
  EXPECT_LT(gz.size(), text.size());
  EXPECT_EQ(Gzip::inflate(gz), text);
  EXPECT_EQ(Gzip::inflate(compressWith(text, MAX_WBITS)), text);
  EXPECT_EQ(Gzip::inflate(compressWith(text, -MAX_WBITS)), text);
  EXPECT_EQ(Gzip::inflate(gz + gz), text + text);   // two gzip members
  // An empty text still compresses to a full gzip member, unlike the zero-byte input refused
  // below.
  EXPECT_EQ(Gzip::inflate(Gzip::deflateGzip("")), "");
}

TEST(Gzip, DamagedDataGivesNullopt) {
  std::string gz = Gzip::deflateGzip(std::string(10000, 'a') + "tail");
  EXPECT_FALSE(Gzip::inflate(gz.substr(0, gz.size() / 2)).has_value());
  EXPECT_FALSE(Gzip::inflate("plain text, not compressed").has_value());
  EXPECT_FALSE(Gzip::inflate("").has_value());
}

TEST(Gzip, Crc32KnownVector) {
  EXPECT_EQ(Gzip::crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Gzip::crc32(""), 0u);
}
