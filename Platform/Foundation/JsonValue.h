// The one dynamic value type of the program (JSON replies, property lists,
// archives) and the tolerant reads of values that come from servers: a key
// that is missing, null or of another kind gives the default, and numbers
// written as text are accepted. nlohmann's own value() throws on null.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kes {

using Json = nlohmann::json;

class JsonValue {
 public:
  // The deepest nesting of arrays and objects a reader accepts: deeper input
  // is refused as a whole, so that nothing built from it (copies, dumps,
  // archives, models) can recurse deep enough to overflow the stack.
  static constexpr size_t kMaxNestingDepth = 128;

  // Parses text; nullopt when it is not JSON or is nested deeper than kMaxNestingDepth.
  static std::optional<Json> parse(const std::string& text);
  // Reads CBOR bytes (strictly: nothing may follow the value); nullopt when
  // they are no CBOR or are nested deeper than maxDepth.
  static std::optional<Json> parseCbor(const std::string& bytes, size_t maxDepth = kMaxNestingDepth);

  static const Json* find(const Json& object, const std::string& key);
  static std::string text(const Json& object, const std::string& key, const std::string& fallback = "");
  static long long integer(const Json& object, const std::string& key, long long fallback = 0);
  static double number(const Json& object, const std::string& key, double fallback = 0.0);
  static bool boolean(const Json& object, const std::string& key, bool fallback = false);
  static Json object(const Json& object, const std::string& key);   // {} unless an object
  static Json array(const Json& object, const std::string& key);    // [] unless an array

  // Conversions of a single value with the same tolerance.
  static std::optional<std::string> asText(const Json& value);      // strings and numbers
  static std::optional<long long> asInteger(const Json& value);
  static std::optional<double> asNumber(const Json& value);
  static std::optional<bool> asBoolean(const Json& value);

  // Numbers as an int: clamped to the int range, NaN as 0. asInt is nullopt
  // only for a value that is no number (nor text holding one).
  static std::optional<int> asInt(const Json& value);
  static int intValue(const Json& object, const std::string& key, int fallback = 0);
  static int clampToInt(double value);
  static int clampToInt(long long value);
};

}  // namespace kes
