/*
 * Checks date formatting, strict parsing and the link between Date::now() and the main run loop.
 * The fixture pins the process to UTC+8, so expected texts are the same on any machine. The clock
 * test changes the shared main loop and has to put it back.
 */
#include "Platform/Foundation/Date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "Platform/Foundation/RunLoop.h"

using kes::Date;
using kes::DateFormatter;
using kes::WallTime;

namespace {
// Puts the process in a fixed time zone (no tzdata needed) and restores it.
class DateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer getenv returned. An empty
    // optional means TZ was unset, which differs from set but empty.
    if (tz) saved_ = tz;
    ::setenv("TZ", "CST-8", 1);   // UTC+8, no daylight saving
    ::tzset();
  }
  void TearDown() override {
    if (saved_) ::setenv("TZ", saved_->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }
  std::optional<std::string> saved_;
};
}  // namespace

TEST_F(DateTest, FormatsInLocalTime) {
  WallTime epoch = Date::fromSecondsSince1970(0);
  EXPECT_EQ(DateFormatter::format(epoch), "1970-01-01 08:00:00");
  // 1700000000 seconds is 22:13:20 UTC on 14 November 2023; eight hours more gives 06:13:20 on the
  // 15th, and the remaining 250 ms fill SSS.
  EXPECT_EQ(DateFormatter::format(WallTime(std::chrono::milliseconds(1700000000250)), "yyyyMMddHHmmssSSS"),
            "20231115061320250");
  // A time before 1970 has to borrow from the minute and hour: one second before 08:00:00 is
  // 07:59:59.
  EXPECT_EQ(DateFormatter::format(Date::fromSecondsSince1970(-1)), "1970-01-01 07:59:59");
}

TEST_F(DateTest, ParseAndFormatRoundTrip) {
  const char* texts[] = {"2013-02-28 23:59:59", "2012-02-29 00:00:00", "1999-12-31 12:30:05"};
  for (const char* text : texts) {
    auto parsed = DateFormatter::parse(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_EQ(DateFormatter::format(*parsed), text);
  }
  auto withMillis = DateFormatter::parse("2013-05-06 07:08:09.120", "yyyy-MM-dd HH:mm:ss.SSS");
  ASSERT_TRUE(withMillis.has_value());
  EXPECT_DOUBLE_EQ(Date::secondsSince1970(*withMillis), Date::secondsSince1970(*DateFormatter::parse("2013-05-06 07:08:09")) + 0.12);
}

TEST_F(DateTest, ParseRefusesTextThatDoesNotFit) {
  // In turn: no text, 29 February in a common year, month 13, hour 24, missing seconds, a trailing
  // character, wrong separators, and letters for the year.
  const char* bad[] = {"", "2013-02-29 00:00:00", "2013-13-01 00:00:00", "2013-01-01 24:00:00",
                       "2013-01-01 00:00", "2013-01-01 00:00:00x", "2013/01/01 00:00:00", "abcd-01-01 00:00:00"};
  for (const char* text : bad) EXPECT_FALSE(DateFormatter::parse(text).has_value()) << text;
}

TEST_F(DateTest, NowFollowsTheMainLoopsVirtualClock) {
  auto& loop = kes::RunLoop::main();
  loop.bindToCurrentThread();
  loop.useVirtualClock();
  WallTime before = Date::now();
  // 604800 seconds is seven days, passed without waiting.
  loop.advance(604800);
  EXPECT_DOUBLE_EQ(Date::intervalBetween(Date::now(), before), 604800.0);
  // The main loop outlives this test, so later tests would otherwise inherit its virtual clock.
  loop.reset();
  loop.useRealClock();
}
