/*
 * Feeds request text straight to HttpRequestHead, with no socket involved. One test covers
 * length(), which tells how many bytes of a buffer belong to the head; the others cover parse(),
 * which yields the fields of a head or an empty result when the text is not a request. Most cases
 * sit in tables, and each check prints its input so that a failing row can be told apart.
 */
#include "Platform/Net/HttpRequestHead.h"

#include <gtest/gtest.h>

using kes::HttpRequestHead;

TEST(HttpRequestHeadTest, FindsWhereTheHeadEnds) {
  const struct {
    const char* bytes;
    size_t length;
  } cases[] = {
      {"GET / HTTP/1.1\r\nHost: x\r\n\r\n", 27},
      {"GET / HTTP/1.1\r\nHost: x\r\n\r\nGET /next", 27},   // a pipelined request follows
      {"GET / HTTP/1.1\nHost: x\n\n", 24},
      {"GET / HTTP/1.1\r\nHost: x\r\n", 0},
      {"GET / HTTP/1.1\r\nHost: x\r\n\r", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(HttpRequestHead::length(c.bytes), c.length) << c.bytes;
}

TEST(HttpRequestHeadTest, ReadsWhatTheFileServerNeeds) {
  // The header name is in lower case and its value has spaces on both sides, so the range check
  // below covers name matching and trimming together.
  auto head = HttpRequestHead::parse(
      "GET /task%201/seg.ts?x=%00 HTTP/1.1\r\nHost: x\r\nrange:  bytes=0-99 \r\nConnection: Keep-Alive, TE\r\n\r\n");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->method, "GET");
  EXPECT_EQ(head->path, "/task 1/seg.ts");
  EXPECT_FALSE(head->pathHoldsNul);   // the NUL is in the query, which is not read
  EXPECT_EQ(head->range, "bytes=0-99");
  EXPECT_TRUE(head->keepAlive);
  EXPECT_FALSE(head->hasBody);
}

TEST(HttpRequestHeadTest, KeepsAliveByVersionAndConnectionHeader) {
  const struct {
    const char* head;
    bool keepAlive;
  } cases[] = {
      {"GET / HTTP/1.1\r\n\r\n", true},
      {"GET / HTTP/1.1\r\nConnection: close\r\n\r\n", false},
      {"GET / HTTP/1.1\r\nconnection: TE, Close\r\n\r\n", false},
      {"GET / HTTP/1.0\r\n\r\n", false},
      {"GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", true},
  };
  for (const auto& c : cases) {
    auto head = HttpRequestHead::parse(c.head);
    ASSERT_TRUE(head) << c.head;
    EXPECT_EQ(head->keepAlive, c.keepAlive) << c.head;
  }
}

TEST(HttpRequestHeadTest, DecodesThePathAndMarksAnEncodedNul) {
  const struct {
    const char* target;
    const char* path;
    bool nul;
  } cases[] = {
      {"/a%2Fb", "/a/b", false},
      {"/%2e%2e/secret", "/../secret", false},   // refused later, by the path check
      {"/100%", "/100%", false},                 // a stray percent stays as sent
      {"/a%zzb", "/a%zzb", false},
      {"/seg.ts%00.txt", "", true},   // the decoded path would end early
  };
  for (const auto& c : cases) {
    auto head = HttpRequestHead::parse(std::string("GET ") + c.target + " HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(head) << c.target;
    // For an encoded NUL only the mark is checked; the path itself is left open.
    if (!c.nul) {
      EXPECT_EQ(head->path, c.path) << c.target;
    }
    EXPECT_EQ(head->pathHoldsNul, c.nul) << c.target;
  }
}

TEST(HttpRequestHeadTest, NoticesABodyAndRefusesWhatIsNotARequest) {
  EXPECT_TRUE(HttpRequestHead::parse("POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\n")->hasBody);
  EXPECT_FALSE(HttpRequestHead::parse("GET / HTTP/1.1\r\nContent-Length: 0\r\n\r\n")->hasBody);
  EXPECT_TRUE(HttpRequestHead::parse("GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n")->hasBody);
  EXPECT_TRUE(HttpRequestHead::parse("\r\nGET / HTTP/1.1\r\n\r\n"));   // a stray empty line before it
  // In order: no version, an unsupported version, an empty target, a bad character in the method,
  // a header without a colon, a header without a name, no request line at all, and a space inside
  // the target.
  for (const char* bad : {"GET /\r\n\r\n", "GET / HTTP/2\r\n\r\n", "GET  HTTP/1.1\r\n\r\n", "G(T / HTTP/1.1\r\n\r\n",
                          "GET / HTTP/1.1\r\nno colon here\r\n\r\n", "GET / HTTP/1.1\r\n: empty name\r\n\r\n",
                          "\r\n\r\n", "GET / x HTTP/1.1\r\n\r\n"})
    EXPECT_FALSE(HttpRequestHead::parse(bad)) << bad;
}
