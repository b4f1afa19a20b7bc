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
  // Parses text; nullopt when it is not JSON.
  static std::optional<Json> parse(const std::string& text);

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
};

}  // namespace kes
