/*
 * Converts between time points, seconds and patterned text. Formatting and parsing share one
 * tokenizer, which cuts a pattern into field runs and literal text, so both read a pattern the
 * same way. Formatting splits the time into seconds and milliseconds, breaks the seconds into
 * calendar fields and prints token by token. Parsing walks the same tokens over the text, checks
 * the ranges and lets mktime turn local fields back into a time. No state is kept here, but the
 * current time comes from the main run loop.
 */
#include "Platform/Foundation/Date.h"

#include <ctime>
#include <vector>

#include "Platform/Foundation/RunLoop.h"

namespace kes {

namespace {
using std::chrono::duration_cast;
using std::chrono::milliseconds;

// One piece of a pattern: a run of one field letter, or literal text.
struct Token {
  char letter;     // 0 for literal text
  size_t count;
  std::string literal;
};

// Other letters, such as h or E, count as literal text and are copied as they stand. Quote marks
// have no special meaning either.
bool isFieldLetter(char c) {
  return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'm' || c == 's' || c == 'S';
}

// "yyyy-MM" becomes y with count 4, the literal "-", and M with count 2.
std::vector<Token> tokenize(const std::string& pattern) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    size_t j = i;
    while (j < pattern.size() && pattern[j] == c) ++j;
    if (isFieldLetter(c)) {
      tokens.push_back(Token{c, j - i, {}});
    } else if (!tokens.empty() && tokens.back().letter == 0) {
      // Neighbouring literal runs are merged, which also puts the bytes of a multi-byte character
      // such as 年 back together in one token.
      tokens.back().literal.append(pattern, i, j - i);
    } else {
      tokens.push_back(Token{0, 0, pattern.substr(i, j - i)});
    }
    i = j;
  }
  return tokens;
}

// Whole seconds and milliseconds, rounding towards the past for times before 1970.
void split(WallTime t, time_t& seconds, int& millis) {
  long long ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
  long long s = ms / 1000;
  long long rest = ms % 1000;
  // Division truncates towards zero, so -250 ms first gives 0 s and -250 ms; the correction makes
  // it -1 s and 750 ms.
  if (rest < 0) {
    rest += 1000;
    s -= 1;
  }
  seconds = static_cast<time_t>(s);
  millis = static_cast<int>(rest);
}

// The width is a minimum: 5 at width 2 gives "05", while 2024 at width 2 stays whole. A minus sign
// is not counted in the width.
std::string padded(long long value, size_t width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, since it indexes the table directly.
int daysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// Reads count digits (count 1 means one or two digits); false when absent.
bool readNumber(const std::string& text, size_t& pos, size_t count, int& value) {
  size_t most = count == 1 ? 2 : count;
  size_t least = count == 1 ? 1 : count;
  size_t start = pos;
  value = 0;
  // The upper limit lets fields stand side by side: with "yyyyMMdd", "20240305" splits into 2024,
  // 03 and 05.
  while (pos < text.size() && pos - start < most && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  return pos - start >= least;
}
}  // namespace

WallTime Date::now() { return RunLoop::main().clock().wallNow(); }

double Date::secondsSince1970(WallTime t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

WallTime Date::fromSecondsSince1970(double seconds) {
  // To the nearest tick: truncation would turn 0.3 s into 0.299999999 s.
  return WallTime(std::chrono::round<WallTime::duration>(std::chrono::duration<double>(seconds)));
}

// Negative when the first time is before the second.
double Date::intervalBetween(WallTime later, WallTime earlier) {
  return std::chrono::duration<double>(later - earlier).count();
}

WallTime Date::sameDayAt(WallTime day, int hour, int minute, int second) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(day);
  std::tm local{};
  localtime_r(&seconds, &local);
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // The flag from localtime_r belongs to the original hour. On a day when the clocks change it may
  // not hold for the new one, so mktime has to decide again.
  local.tm_isdst = -1;
  // Any fraction of a second in the given day is gone by now. mktime also carries out-of-range
  // values, so hour 24 lands on midnight of the next day.
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

std::string DateFormatter::format(WallTime t, const std::string& pattern) { return formatIn(t, pattern, false); }

std::string DateFormatter::formatUTC(WallTime t, const std::string& pattern) { return formatIn(t, pattern, true); }

std::string DateFormatter::formatIn(WallTime t, const std::string& pattern, bool utc) {
  time_t seconds = 0;
  int millis = 0;
  split(t, seconds, millis);
  struct tm local {};
  // The conversion fails when the year does not fit the struct, and the result is then an empty
  // text.
  if (!(utc ? gmtime_r(&seconds, &local) : localtime_r(&seconds, &local))) return "";
  std::string out;
  for (const Token& token : tokenize(pattern)) {
    switch (token.letter) {
      case 'y':
        // Two letters give the year within its century, so 2024 prints as "24"; other counts print
        // the whole year.
        out += token.count == 2 ? padded((local.tm_year + 1900) % 100, 2)
                                : padded(local.tm_year + 1900, token.count);
        break;
      case 'M': out += padded(local.tm_mon + 1, token.count); break;
      case 'd': out += padded(local.tm_mday, token.count); break;
      case 'H': out += padded(local.tm_hour, token.count); break;
      case 'm': out += padded(local.tm_min, token.count); break;
      case 's': out += padded(local.tm_sec, token.count); break;
      // Padding comes before cutting, so the digits read as a fraction: 7 ms is "007", and with SS
      // "00". More than three letters still give three digits.
      case 'S': out += padded(millis, 3).substr(0, token.count); break;
      default: out += token.literal; break;
    }
  }
  return out;
}

std::optional<WallTime> DateFormatter::parse(const std::string& text, const std::string& pattern) {
  // Fields the pattern leaves out keep these values, so a time-only pattern gives a time on 1
  // January 1970.
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millis = 0;
  size_t pos = 0;
  for (const Token& token : tokenize(pattern)) {
    if (token.letter == 0) {
      // pos never passes the end of the text, because it moves only over characters already
      // matched; compare therefore cannot throw.
      if (text.compare(pos, token.literal.size(), token.literal) != 0) return std::nullopt;
      pos += token.literal.size();
      continue;
    }
    int value = 0;
    if (!readNumber(text, pos, token.count, value)) return std::nullopt;
    switch (token.letter) {
      // Two-digit years always fall in the 2000s: "99" is read as 2099.
      case 'y': year = token.count == 2 ? 2000 + value : value; break;
      case 'M': month = value; break;
      case 'd': day = value; break;
      case 'H': hour = value; break;
      case 'm': minute = value; break;
      case 's': second = value; break;
      case 'S':
        millis = value;
        // Scales the digits to milliseconds: "25" under SS becomes 250, and "1234" under SSSS
        // becomes 123.
        for (size_t n = token.count; n < 3; ++n) millis *= 10;
        for (size_t n = token.count; n > 3; --n) millis /= 10;
        break;
    }
  }
  // The whole text must be used up; trailing characters make the parse fail.
  if (pos != text.size()) return std::nullopt;
  // mktime would quietly turn 30 February into a day in March, so the ranges are checked first.
  // The month test has to come before daysInMonth(), which relies on it. Second 60 is let through
  // for leap seconds. No test for negative values is needed, since readNumber() accepts digits
  // alone.
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 60) {
    return std::nullopt;
  }
  struct tm local {};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;   // let the time zone rules decide
  time_t seconds = mktime(&local);
  if (seconds == static_cast<time_t>(-1) && !(year == 1969 && month == 12 && day == 31)) {
    return std::nullopt;
  }
  return WallTime(duration_cast<WallTime::duration>(std::chrono::seconds(seconds) + milliseconds(millis)));
}

}  // namespace kes
