/*
 * Checks the lenient readers that take values out of JSON replies whose fields may be missing,
 * null or of another type. A reader converts what it sensibly can and otherwise returns the
 * caller's fallback, without throwing. Two policies for large numbers sit side by side: integer()
 * falls back, while asInt(), intValue() and clampToInt() pin the value to the int range. Parsing
 * is strict and also limits nesting.
 */
#include "Platform/Foundation/JsonValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using kes::Json;
using kes::JsonValue;

namespace {
// Shared by the tests and constant, so none can disturb another. It mixes numbers held as text, a
// whole number written as 3.0, a null and containers.
const Json kReply = Json::parse(R"({
  "title": "电影", "count": "12", "score": 8.5, "nothing": null, "flag": "1",
  "list": [1, 2], "info": {"a": 1}, "big": 3.0, "word": "abc", "yes": true
})");
}  // namespace

TEST(JsonValue, TextReadsStringsAndNumbersAndFallsBackOnEverythingElse) {
  struct Case { const char* key; const char* want; };
  const Case cases[] = {
      {"title", "电影"}, {"count", "12"}, {"score", "8.5"}, {"big", "3"},
      {"nothing", "dflt"}, {"missing", "dflt"}, {"list", "dflt"}, {"info", "dflt"},
  };
  // 3.0 reads as "3", without a fraction. Null, missing keys and containers all give the fallback.
  for (const auto& c : cases) EXPECT_EQ(JsonValue::text(kReply, c.key, "dflt"), c.want) << c.key;
}

TEST(JsonValue, NumbersAcceptTextAndRefuseWords) {
  EXPECT_EQ(JsonValue::integer(kReply, "count", -1), 12);
  // The fraction is cut off, not rounded up: 8.5 becomes 8.
  EXPECT_EQ(JsonValue::integer(kReply, "score", -1), 8);
  EXPECT_EQ(JsonValue::integer(kReply, "word", -1), -1);
  EXPECT_EQ(JsonValue::integer(kReply, "nothing", -1), -1);
  EXPECT_EQ(JsonValue::integer(kReply, "info", -1), -1);
  EXPECT_EQ(JsonValue::integer(Json{{"n", 1e30}}, "n", -1), -1);          // too large for an integer
  EXPECT_EQ(JsonValue::integer(Json{{"n", "-1e300"}}, "n", -1), -1);
  // This is 2^64 - 1, beyond a signed 64-bit integer; a plain cast would wrap it to -1, which here
  // happens to equal the fallback.
  EXPECT_EQ(JsonValue::integer(Json{{"n", 18446744073709551615ull}}, "n", -1), -1);
  EXPECT_DOUBLE_EQ(JsonValue::number(kReply, "count", -1), 12.0);
  EXPECT_DOUBLE_EQ(JsonValue::number(kReply, "score", -1), 8.5);
  EXPECT_DOUBLE_EQ(JsonValue::number(kReply, "word", -1), -1.0);
}

TEST(JsonValue, BooleansContainersAndNonObjects) {
  EXPECT_TRUE(JsonValue::boolean(kReply, "flag"));
  EXPECT_TRUE(JsonValue::boolean(kReply, "yes"));
  // A null value takes the fallback, here true, and is not read as false.
  EXPECT_TRUE(JsonValue::boolean(kReply, "nothing", true));
  EXPECT_EQ(JsonValue::array(kReply, "list").size(), 2u);
  // The key exists but holds an object; the caller still gets an array and can loop over it
  // unchecked.
  EXPECT_TRUE(JsonValue::array(kReply, "info").is_array());
  EXPECT_EQ(JsonValue::object(kReply, "info").value("a", 0), 1);
  EXPECT_TRUE(JsonValue::object(kReply, "list").is_object());
  // Reading keys from something that is not an object never throws.
  EXPECT_EQ(JsonValue::text(Json::array({1}), "a", "x"), "x");
  EXPECT_EQ(JsonValue::integer(Json(), "a", 7), 7);
}

TEST(JsonValue, ParseGivesNulloptForBrokenText) {
  EXPECT_FALSE(JsonValue::parse("{\"a\": ").has_value());
  EXPECT_FALSE(JsonValue::parse("").has_value());
  ASSERT_TRUE(JsonValue::parse("{\"a\": [1]}").has_value());
}

TEST(JsonValue, ParseRefusesTextNestedDeeperThanTheLimit) {
  // Repeats the opening text, adds the inner value, then closes as often: depth 2 with "[" and "1"
  // gives [[1]].
  auto nested = [](size_t depth, const char* open, const char* inner, const char* close) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += open;
    text += inner;
    for (size_t i = 0; i < depth; ++i) text += close;
    return text;
  };
  const size_t limit = JsonValue::kMaxNestingDepth;
  // The limit is inclusive: exactly kMaxNestingDepth levels parse, one more is refused, for arrays
  // and objects alike.
  EXPECT_TRUE(JsonValue::parse(nested(limit, "[", "1", "]")).has_value());
  EXPECT_TRUE(JsonValue::parse(nested(limit, "{\"a\":", "1", "}")).has_value());
  EXPECT_FALSE(JsonValue::parse(nested(limit + 1, "[", "1", "]")).has_value());
  EXPECT_FALSE(JsonValue::parse(nested(limit + 1, "{\"a\":", "{}", "}")).has_value());
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(JsonValue::parse("[\"" + std::string(limit * 2, '[') + "\"]").has_value());
  // A million levels must come back as nullopt and not exhaust the stack.
  EXPECT_FALSE(JsonValue::parse(nested(1'000'000, "[", "", "]")).has_value());
}

TEST(JsonValue, IntsAreClampedToTheIntRange) {
  struct Case {
    Json value;
    std::optional<int> want;
  };
  // 3000000000 lies above INT_MAX (2147483647) and is pinned to it, also when it arrives as text.
  // Spaces around a number are ignored, 7.9 is cut to 7, and NaN becomes 0. Words and containers
  // give nullopt, which keeps "no number" apart from a real 0.
  const Case cases[] = {
      {Json(3000000000LL), INT_MAX},
      {Json(-3000000000LL), INT_MIN},
      {Json(18446744073709551615ull), INT_MAX},
      {Json("12345678901"), INT_MAX},
      {Json(" -42 "), -42},
      {Json(1e300), INT_MAX},
      {Json(-1e300), INT_MIN},
      {Json(7.9), 7},
      {Json(std::nan("")), 0},
      {Json(true), 1},
      {Json("abc"), std::nullopt},
      {Json::array(), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonValue::asInt(c.value), c.want) << c.value.dump();
  EXPECT_EQ(JsonValue::intValue(Json{{"count", "3000000000"}}, "count", -1), INT_MAX);
  EXPECT_EQ(JsonValue::intValue(Json{{"count", nullptr}}, "count", -1), -1);
  EXPECT_EQ(JsonValue::clampToInt(std::nan("")), 0);
  // One below INT_MIN, the nearest value that has to be clamped.
  EXPECT_EQ(JsonValue::clampToInt(-2147483649LL), INT_MIN);
}
