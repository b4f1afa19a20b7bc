/*
 * Checks percent-escaping in both directions. A single component is escaped down to the unreserved
 * characters and read back, a whole address keeps its separators, and unescaping passes through
 * whatever it cannot read.
 */
#include "Platform/Foundation/UrlEscape.h"

#include <gtest/gtest.h>

using kes::UrlEscape;

TEST(UrlEscape, ComponentEscapesEverythingButUnreservedCharacters) {
  struct Case { const char* text; const char* want; };
  const Case cases[] = {
      {"a&b=c", "a%26b%3Dc"},
      {"电影", "%E7%94%B5%E5%BD%B1"},
      {"x y+z/?#%", "x%20y%2Bz%2F%3F%23%25"},
      {"Az09-_.~", "Az09-_.~"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UrlEscape::escapeComponent(c.text), c.want) << c.text;
    EXPECT_EQ(UrlEscape::unescape(c.want), c.text) << c.want;
  }
}

TEST(UrlEscape, WholeAddressKeepsItsShape) {
  EXPECT_EQ(UrlEscape::escapeUrl("http://h:8/search/?q=电影&t=a b#top"),
            "http://h:8/search/?q=%E7%94%B5%E5%BD%B1&t=a%20b#top");
  // An escape already present is not escaped again: %20 does not become %2520.
  EXPECT_EQ(UrlEscape::escapeUrl("http://h/a%20b"), "http://h/a%20b");
}

TEST(UrlEscape, UnescapeLeavesPlusAndBrokenEscapesAlone) {
  EXPECT_EQ(UrlEscape::unescape("a+b"), "a+b");
  EXPECT_EQ(UrlEscape::unescape("100%"), "100%");
  // Neither zz nor a lone 4 is a pair of hex digits, so the text comes back as it was.
  EXPECT_EQ(UrlEscape::unescape("%zz%4"), "%zz%4");
  EXPECT_EQ(UrlEscape::unescape("%e7%94%b5"), "电");
}
