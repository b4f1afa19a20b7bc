/*
 * Checks that the JsonValue readers turn loosely typed replies into usable values and never fail
 * on a bad one. Most tests read from one shared constant reply, in which numbers may come as text
 * and values may be null. A reader takes the object and a key, and gives the fallback when the key
 * is absent or its value cannot be converted. Parsing stands apart: it reports broken text through
 * an empty optional.
 */
#include "Platform/Foundation/JsonValue.h"

#include <gtest/gtest.h>

using kes::Json;
using kes::JsonValue;

namespace {
const Json kReply = Json::parse(R"({
  "title": "电影", "count": "12", "score": 8.5, "nothing": null, "flag": "1",
  "list": [1, 2], "info": {"a": 1}, "big": 3.0, "word": "abc", "yes": true
})");
}  // namespace

// Numbers become text in their shortest form, so 8.5 stays "8.5" and 3.0 becomes "3". Null, a
// missing key and containers all give the fallback.
TEST(JsonValue, TextReadsStringsAndNumbersAndFallsBackOnEverythingElse) {
  struct Case { const char* key; const char* want; };
  const Case cases[] = {
      {"title", "电影"}, {"count", "12"}, {"score", "8.5"}, {"big", "3"},
      {"nothing", "dflt"}, {"missing", "dflt"}, {"list", "dflt"}, {"info", "dflt"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonValue::text(kReply, c.key, "dflt"), c.want) << c.key;
}

TEST(JsonValue, NumbersAcceptTextAndRefuseWords) {
  EXPECT_EQ(JsonValue::integer(kReply, "count", -1), 12);
  // A fraction is cut off, not rounded up: 8.5 reads as 8.
  EXPECT_EQ(JsonValue::integer(kReply, "score", -1), 8);
  EXPECT_EQ(JsonValue::integer(kReply, "word", -1), -1);
  EXPECT_EQ(JsonValue::integer(kReply, "nothing", -1), -1);
  EXPECT_EQ(JsonValue::integer(kReply, "info", -1), -1);
  EXPECT_EQ(JsonValue::integer(Json{{"n", 1e30}}, "n", -1), -1);          // too large for an integer
  // The range limit also holds for numbers given as text. Converting a double that does not fit an
  // integer is undefined in C++, so the range has to be checked before the conversion.
  EXPECT_EQ(JsonValue::integer(Json{{"n", "-1e300"}}, "n", -1), -1);
  EXPECT_EQ(JsonValue::integer(Json{{"n", 18446744073709551615ull}}, "n", -1), -1);
  EXPECT_DOUBLE_EQ(JsonValue::number(kReply, "count", -1), 12.0);
  EXPECT_DOUBLE_EQ(JsonValue::number(kReply, "score", -1), 8.5);
  EXPECT_DOUBLE_EQ(JsonValue::number(kReply, "word", -1), -1.0);
}

TEST(JsonValue, BooleansContainersAndNonObjects) {
  EXPECT_TRUE(JsonValue::boolean(kReply, "flag"));
  EXPECT_TRUE(JsonValue::boolean(kReply, "yes"));
  EXPECT_TRUE(JsonValue::boolean(kReply, "nothing", true));
  EXPECT_EQ(JsonValue::array(kReply, "list").size(), 2u);
  // Asking for the wrong kind still gives a container of the kind asked for, so callers can loop
  // or look up keys without a check.
  EXPECT_TRUE(JsonValue::array(kReply, "info").is_array());
  EXPECT_EQ(JsonValue::object(kReply, "info").value("a", 0), 1);
  EXPECT_TRUE(JsonValue::object(kReply, "list").is_object());
  // Reading keys from something that is not an object never throws.
  EXPECT_EQ(JsonValue::text(Json::array({1}), "a", "x"), "x");
  EXPECT_EQ(JsonValue::integer(Json(), "a", 7), 7);
}

TEST(JsonValue, ParseGivesNulloptForBrokenText) {
  // Text that is cut short and text that is empty are both reported without an exception.
  EXPECT_FALSE(JsonValue::parse("{\"a\": ").has_value());
  EXPECT_FALSE(JsonValue::parse("").has_value());
  ASSERT_TRUE(JsonValue::parse("{\"a\": [1]}").has_value());
}
