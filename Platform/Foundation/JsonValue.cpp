/*
 * Reads JSON and CBOR into one value type and converts single values leniently. Both readers feed
 * a depth-counting handler that stops at the first container opened beyond the limit, and a failed
 * read hands back nothing rather than a partial tree. Scalar lookups by key go through find(),
 * which treats null like a missing key, then through the matching conversion, and use the caller's
 * fallback if either gives nothing. Text is turned into numbers by one shared parser, and range
 * checks come before the casts because converting an out-of-range double to an integer is
 * undefined.
 */
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Foundation/TextTrim.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace kes {

namespace {
std::string trimmed(const std::string& s) { return TextTrim::trim(s); }

std::optional<double> parseNumber(const std::string& raw) {
  std::string s = trimmed(raw);
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  // strtod reports overflow through errno and leaves it alone on success, so an old ERANGE must be
  // cleared first.
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  // The whole text must be consumed: "12.5" gives 12.5, "12px" gives nothing. Text such as "inf"
  // or "nan", which strtod accepts, is refused too.
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Whole part of d as a long long; nullopt when it does not fit (the plain cast
// would be undefined behaviour).
std::optional<long long> wholePart(double d) {
  // The bounds are 2^63 and -2^63, both exact as doubles. The upper one is excluded because the
  // largest long long is 2^63 - 1; the lower one fits.
  if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0) return std::nullopt;
  return static_cast<long long>(d);
}

std::string formatNumber(const Json& value) {
  if (value.is_number_integer()) return value.dump();
  double d = value.get<double>();
  // Whole doubles print without a fraction, so 3.0 gives "3" where dump() would give "3.0"; the
  // limit of 1e15 keeps the value well inside long long, and larger ones stay with dump().
  if (std::floor(d) == d && std::fabs(d) < 1e15) {
    return std::to_string(static_cast<long long>(d));
  }
  return value.dump();
}

// Builds the value like nlohmann's own reader, but gives up as soon as an
// array or object opens deeper than the limit. Both of nlohmann's readers stop
// when a handler answers false, before they go one level down.
class DepthLimitedBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  DepthLimitedBuilder(Json& result, size_t maxDepth) : dom_(result, /*allow_exceptions=*/false), maxDepth_(maxDepth) {}

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(number_float_t value, const string_t& text) { return dom_.number_float(value, text); }
  bool string(string_t& value) { return dom_.string(value); }
  bool binary(binary_t& value) { return dom_.binary(value); }
  bool start_object(std::size_t size) { return deeper() && dom_.start_object(size); }
  bool key(string_t& value) { return dom_.key(value); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t size) { return deeper() && dom_.start_array(size); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  // Broken input ends the read with false instead of an exception.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  // Counts the containers open right now, since each end handler takes one off again: [[],[]]
  // reaches 2, not 3. With a limit of 128 the 129th open container is refused.
  bool deeper() { return ++depth_ <= maxDepth_; }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  size_t maxDepth_;
  size_t depth_ = 0;
};

std::optional<Json> readLimited(const std::string& bytes, nlohmann::detail::input_format_t format, size_t maxDepth) {
  Json value;
  DepthLimitedBuilder builder(value, maxDepth);
  if (!Json::sax_parse(bytes, &builder, format, /*strict=*/true)) return std::nullopt;
  return value;
}
}  // namespace

std::optional<Json> JsonValue::parse(const std::string& text) {
  return readLimited(text, nlohmann::detail::input_format_t::json, kMaxNestingDepth);
}

std::optional<Json> JsonValue::parseCbor(const std::string& bytes, size_t maxDepth) {
  return readLimited(bytes, nlohmann::detail::input_format_t::cbor, maxDepth);
}

// The cast drops the fraction toward zero, so 2.9 gives 2 and -2.9 gives -2; infinities end at the
// limits.
int JsonValue::clampToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

int JsonValue::clampToInt(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::optional<int> JsonValue::asInt(const Json& value) {
  // Unsigned comes first because is_number_integer() is true for it as well, and reading a huge
  // unsigned value as long long would turn it negative.
  if (value.is_number_unsigned()) {
    return value.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX) ? INT_MAX
                                                                                      : value.get<int>();
  }
  if (value.is_number_integer()) return clampToInt(value.get<long long>());
  if (value.is_number_float()) return clampToInt(value.get<double>());
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_string()) {
    if (auto d = parseNumber(value.get<std::string>())) return clampToInt(*d);
  }
  return std::nullopt;
}

int JsonValue::intValue(const Json& object, const std::string& key, int fallback) {
  const Json* v = find(object, key);
  if (!v) return fallback;
  return asInt(*v).value_or(fallback);
}

const Json* JsonValue::find(const Json& object, const std::string& key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  // The pointer leads into the caller's object and holds only while that object lives and the
  // member is not removed.
  return &*it;
}

std::optional<std::string> JsonValue::asText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return formatNumber(value);
  if (value.is_boolean()) return std::string(value.get<bool>() ? "1" : "0");
  return std::nullopt;
}

std::optional<long long> JsonValue::asInteger(const Json& value) {
  if (value.is_number_unsigned()) {
    unsigned long long u = value.get<unsigned long long>();
    // A value above LLONG_MAX is given up, not clamped as asInt() does, so integer() then returns
    // its fallback.
    if (u > static_cast<unsigned long long>(LLONG_MAX)) return std::nullopt;
    return static_cast<long long>(u);
  }
  if (value.is_number_integer()) return value.get<long long>();
  if (value.is_number_float()) return wholePart(value.get<double>());
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_string()) {
    auto d = parseNumber(value.get<std::string>());
    if (d) return wholePart(*d);
  }
  return std::nullopt;
}

std::optional<double> JsonValue::asNumber(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
  if (value.is_string()) return parseNumber(value.get<std::string>());
  return std::nullopt;
}

std::optional<bool> JsonValue::asBoolean(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0.0;
  if (value.is_string()) {
    std::string s = trimmed(value.get<std::string>());
    // Words are matched with exact case, so "True" gives nothing; other text counts as a number,
    // "0" being false and "2" true.
    if (s == "true" || s == "YES" || s == "yes") return true;
    if (s == "false" || s == "NO" || s == "no") return false;
    auto d = parseNumber(s);
    if (d) return *d != 0.0;
  }
  return std::nullopt;
}

std::string JsonValue::text(const Json& object, const std::string& key, const std::string& fallback) {
  const Json* v = find(object, key);
  if (!v) return fallback;
  return asText(*v).value_or(fallback);
}

long long JsonValue::integer(const Json& object, const std::string& key, long long fallback) {
  const Json* v = find(object, key);
  if (!v) return fallback;
  return asInteger(*v).value_or(fallback);
}

double JsonValue::number(const Json& object, const std::string& key, double fallback) {
  const Json* v = find(object, key);
  if (!v) return fallback;
  return asNumber(*v).value_or(fallback);
}

bool JsonValue::boolean(const Json& object, const std::string& key, bool fallback) {
  const Json* v = find(object, key);
  if (!v) return fallback;
  return asBoolean(*v).value_or(fallback);
}

Json JsonValue::object(const Json& object, const std::string& key) {
  const Json* v = find(object, key);
  // A copy is returned, so changing it leaves the source untouched.
  return (v && v->is_object()) ? *v : Json::object();
}

Json JsonValue::array(const Json& object, const std::string& key) {
  const Json* v = find(object, key);
  return (v && v->is_array()) ? *v : Json::array();
}

}  // namespace kes
