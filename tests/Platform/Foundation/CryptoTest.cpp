/*
 * Checks the MD5 and SHA-1 hex digests against known values, then checks the file digest against
 * the in-memory one. The second test relies on the first, because md5Hex serves as its reference.
 */
#include "Platform/Foundation/Crypto.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"

using kes::Crypto;

TEST(Crypto, DigestsMatchKnownVectors) {
  // The input is a std::string so that "a\0b" keeps all three bytes; a plain C string would end at
  // the zero.
  struct Case { std::string input; const char* md5; const char* sha1; };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6",
       "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
      {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b", "4a3dec2d1f8245280855c42db0ee4239f917fdb8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Crypto::md5Hex(c.input), c.md5) << c.input;
    EXPECT_EQ(Crypto::sha1Hex(c.input), c.sha1) << c.input;
  }
}

TEST(Crypto, FileDigestStreamsLargeFilesAndReportsMissingOnes) {
  TempFolder temp;
  std::string big(200 * 1024 + 7, 'x');   // several read chunks
  {
    // The inner scope closes the stream, so the bytes are flushed before the file is digested.
    std::ofstream out(temp.file("big"), std::ios::binary);
    out << big;
  }
  EXPECT_EQ(Crypto::md5FileHex(temp.file("big")), Crypto::md5Hex(big));
  EXPECT_FALSE(Crypto::md5FileHex(temp.file("absent")).has_value());
}
