/*
 * Converts between Json trees and XML property lists. Writing walks the tree recursively and
 * appends indented elements to one string. Reading is a recursive descent over the text with a
 * single cursor, where each step either moves past what it accepted or makes the whole read fail,
 * so a caller never gets a partial tree. Dates travel through both directions as a one-key object,
 * and only the date helpers turn that object into a time or back.
 */
#include "Platform/Foundation/PropertyList.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/TextTrim.h"

namespace kes {

namespace {
constexpr const char* kDateKey = "$date";
constexpr int kMaxDepth = 256;   // deeper input is refused rather than overflowing the stack

// ---- base64 for <data> ----

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and emits four 6-bit characters, with '=' for the bytes a short
// last group lacks. The bytes 4D 61 give n = 0x4D6100, whose 6-bit parts 19, 22 and 4 become
// "TWE", then one '='.
std::string base64Encode(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = static_cast<uint32_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= bytes[i + 2];
    out.push_back(kBase64[(n >> 18) & 63]);
    out.push_back(kBase64[(n >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? kBase64[n & 63] : '=');
  }
  return out;
}

int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Whitespace is skipped, since the data may be wrapped over lines. Padding is optional, because
// the number of characters left over at the end already tells how many bytes remain.
std::optional<std::vector<std::uint8_t>> base64Decode(const std::string& text) {
  std::vector<std::uint8_t> out;
  uint32_t bits = 0;
  int count = 0;
  bool padding = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    int v = base64Value(c);
    // After the first '=' just whitespace and further '=' may follow; a later data character
    // refuses the text.
    if (v < 0 || padding) return std::nullopt;
    bits = (bits << 6) | static_cast<uint32_t>(v);
    if (++count == 4) {
      out.push_back(static_cast<std::uint8_t>(bits >> 16));
      out.push_back(static_cast<std::uint8_t>(bits >> 8));
      out.push_back(static_cast<std::uint8_t>(bits));
      bits = 0;
      count = 0;
    }
  }
  // A single leftover character carries 6 bits, too few for a byte. Two carry 12 bits, of which
  // the low 4 are filler; three carry 18, with 2 of filler. "TWE" leaves bits = 0x13584: shifted
  // by 10 it gives 4D, and shifted by 2 its low byte is 61.
  if (count == 1) return std::nullopt;
  if (count == 2) out.push_back(static_cast<std::uint8_t>(bits >> 4));
  if (count == 3) {
    out.push_back(static_cast<std::uint8_t>(bits >> 10));
    out.push_back(static_cast<std::uint8_t>(bits >> 2));
  }
  return out;
}

// ---- writing ----

std::string escapeXml(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out.push_back(c); break;
    }
  }
  return out;
}

// Seventeen significant digits let a double be read back to the same value, so 0.1 is written as
// 0.10000000000000001. The special names must stay among those that real() accepts.
std::string formatReal(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "+infinity" : "-infinity";
  char text[40];
  std::snprintf(text, sizeof(text), "%.17g", d);
  return text;
}

// The object must hold this one key and nothing else: with a second key beside it, it is written
// as an ordinary dictionary.
bool isDate(const Json& value) {
  return value.is_object() && value.size() == 1 && value.contains(kDateKey) && value[kDateKey].is_string();
}

// Property lists have no null: null entries are left out of dictionaries and arrays.
void writeValue(std::string& out, const Json& value, int depth) {
  std::string indent(static_cast<size_t>(depth), '\t');
  if (isDate(value)) {
    out += indent + "<date>" + escapeXml(value[kDateKey].get<std::string>()) + "</date>\n";
  } else if (value.is_object()) {
    if (value.empty()) {
      out += indent + "<dict/>\n";
      return;
    }
    out += indent + "<dict>\n";
    for (auto it = value.begin(); it != value.end(); ++it) {
      // The key is left out along with its null value, since a <key> with no value after it would
      // be refused on reading.
      if (it->is_null()) continue;
      out += indent + "\t<key>" + escapeXml(it.key()) + "</key>\n";
      writeValue(out, *it, depth + 1);
    }
    out += indent + "</dict>\n";
  } else if (value.is_array()) {
    if (value.empty()) {
      out += indent + "<array/>\n";
      return;
    }
    out += indent + "<array>\n";
    for (const auto& item : value) {
      if (!item.is_null()) writeValue(out, item, depth + 1);
    }
    out += indent + "</array>\n";
  } else if (value.is_string()) {
    out += indent + "<string>" + escapeXml(value.get<std::string>()) + "</string>\n";
  } else if (value.is_boolean()) {
    out += indent + (value.get<bool>() ? "<true/>\n" : "<false/>\n");
  } else if (value.is_number_unsigned()) {
    // Unsigned numbers are handled ahead of the signed branch, as is_number_integer() is true for
    // them too and values above the int64_t maximum would not survive the signed conversion.
    out += indent + "<integer>" + std::to_string(value.get<uint64_t>()) + "</integer>\n";
  } else if (value.is_number_integer()) {
    out += indent + "<integer>" + std::to_string(value.get<int64_t>()) + "</integer>\n";
  } else if (value.is_number_float()) {
    out += indent + "<real>" + formatReal(value.get<double>()) + "</real>\n";
  } else if (value.is_binary()) {
    out += indent + "<data>" + base64Encode(value.get_binary()) + "</data>\n";
  }
}

// ---- reading: a small XML reader for the plist subset, refusing anything odd ----

class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  // Accepts one value, either inside <plist> or bare. An empty <plist> is refused, and so is
  // anything but whitespace, comments and the like after the value.
  std::optional<Json> document() {
    skipMisc();
    std::string name;
    bool selfClosing = false;
    if (!openTag(name, selfClosing)) return std::nullopt;
    std::optional<Json> value;
    if (name == "plist") {
      if (selfClosing) return std::nullopt;
      skipMisc();
      value = valueAfterOpen(0);
      if (!value) return std::nullopt;
      skipMisc();
      if (!closeTag("plist")) return std::nullopt;
    } else {
      value = valueFromTag(name, selfClosing, 0);   // a bare value without <plist>
      if (!value) return std::nullopt;
    }
    skipMisc();
    if (pos_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  // Comparing with a string longer than what is left is simply unequal. The cursor must not be
  // beyond the end, where compare() throws, so closeTag() tests failed() first.
  bool startsWith(const char* s) const { return text_.compare(pos_, std::char_traits<char>::length(s), s) == 0; }

  bool skipPast(const char* end) {
    size_t found = text_.find(end, pos_);
    if (found == std::string::npos) return false;
    pos_ = found + std::char_traits<char>::length(end);
    return true;
  }

  // Whitespace, comments, processing instructions and the document type.
  void skipMisc() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        ++pos_;
      } else if (startsWith("<!--")) {
        // An unterminated construct puts the cursor one past the end. That position ends this
        // loop, is what failed() tests for, and can never equal the text size that document()
        // requires at the end.
        if (!skipPast("-->")) pos_ = text_.size() + 1;
      } else if (startsWith("<?")) {
        if (!skipPast("?>")) pos_ = text_.size() + 1;
      } else if (startsWith("<!DOCTYPE")) {
        if (!skipPast(">")) pos_ = text_.size() + 1;
      } else if (pos_ == 0 && startsWith("\xEF\xBB\xBF")) {
        pos_ += 3;   // byte order mark
      } else {
        return;
      }
    }
  }

  bool failed() const { return pos_ > text_.size(); }

  // Reads "<name attr="...">" or "<name/>".
  bool openTag(std::string& name, bool& selfClosing) {
    if (failed() || pos_ >= text_.size() || text_[pos_] != '<') return false;
    size_t p = pos_ + 1;
    size_t start = p;
    while (p < text_.size() && text_[p] != '>' && text_[p] != '/' && text_[p] != ' ' && text_[p] != '\t' &&
           text_[p] != '\r' && text_[p] != '\n') {
      ++p;
    }
    if (p == start) return false;
    // Attributes are stepped over and not kept. The cursor moves only on success, so a failed call
    // leaves it at the '<'.
    name = text_.substr(start, p - start);
    char quote = 0;
    for (; p < text_.size(); ++p) {
      char c = text_[p];
      // Inside quotes a '>' does not end the tag, and only the same kind of quote closes the
      // value.
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        // For "<dict/>" the character before '>' is the slash; for "<dict>" it is the last letter
        // of the name.
        selfClosing = text_[p - 1] == '/';
        pos_ = p + 1;
        return true;
      }
    }
    return false;
  }

  // After the name just whitespace may come before '>', so "</dictx>" does not close "dict".
  bool closeTag(const std::string& name) {
    if (failed() || !startsWith("</")) return false;
    size_t p = pos_ + 2;
    if (text_.compare(p, name.size(), name) != 0) return false;
    p += name.size();
    while (p < text_.size() && (text_[p] == ' ' || text_[p] == '\t' || text_[p] == '\r' || text_[p] == '\n')) ++p;
    if (p >= text_.size() || text_[p] != '>') return false;
    pos_ = p + 1;
    return true;
  }

  // Encodes one code point in one to four bytes; the caller has already ruled out surrogates and
  // values above 0x10FFFF. For 0xE9 the two-byte form applies: 0xC0 | 3 gives C3 and 0x80 | 0x29
  // gives A9.
  static void appendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  bool decodeEntity(std::string& out) {
    size_t semicolon = text_.find(';', pos_);
    // The semicolon must be at most 12 characters after the '&', which leaves room for the longest
    // code point, "&#x10FFFF;", and stops a stray '&' from taking in a long run of text.
    if (semicolon == std::string::npos || semicolon - pos_ > 12) return false;
    std::string entity = text_.substr(pos_ + 1, semicolon - pos_ - 1);
    pos_ = semicolon + 1;
    if (entity == "amp") out.push_back('&');
    else if (entity == "lt") out.push_back('<');
    else if (entity == "gt") out.push_back('>');
    else if (entity == "quot") out.push_back('"');
    else if (entity == "apos") out.push_back('\'');
    else if (entity.size() > 1 && entity[0] == '#') {
      bool hex = entity[1] == 'x' || entity[1] == 'X';
      std::string digits = entity.substr(hex ? 2 : 1);
      if (digits.empty()) return false;
      char* end = nullptr;
      unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
      // Refuses trailing characters that are not digits, the zero character, surrogate halves and
      // values beyond the Unicode range.
      if (*end != '\0' || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
      appendUtf8(out, code);
    } else {
      return false;
    }
    return true;
  }

  // Character data up to the closing tag of name, entities and CDATA decoded.
  std::optional<std::string> textUntilClose(const std::string& name) {
    std::string out;
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == '&') {
        if (!decodeEntity(out)) return std::nullopt;
      } else if (startsWith("<![CDATA[")) {
        size_t end = text_.find("]]>", pos_ + 9);
        if (end == std::string::npos) return std::nullopt;
        // CDATA content is copied as it stands: "&amp;" inside it remains five characters.
        out.append(text_, pos_ + 9, end - pos_ - 9);
        pos_ = end + 3;
      } else if (startsWith("<!--")) {
        // A comment inside the text is dropped and the parts around it are joined.
        if (!skipPast("-->")) return std::nullopt;
      } else if (c == '<') {
        // Any other '<' must begin the expected closing tag, so a nested element inside a string
        // or number refuses the document. Running out of text before the tag does too.
        if (!closeTag(name)) return std::nullopt;
        return out;
      } else {
        out.push_back(c);
        ++pos_;
      }
    }
    return std::nullopt;
  }

  std::optional<std::string> simpleText(const std::string& name, bool selfClosing) {
    if (selfClosing) return std::string();
    return textUntilClose(name);
  }

  static std::string trimmed(const std::string& s) { return TextTrim::trim(s); }

  std::optional<Json> valueAfterOpen(int depth) {
    std::string name;
    bool selfClosing = false;
    if (!openTag(name, selfClosing)) return std::nullopt;
    return valueFromTag(name, selfClosing, depth);
  }

  // Called with the opening tag already consumed; it must consume everything through the matching
  // closing tag. The tag name picks the parser, and an unknown name is refused.
  std::optional<Json> valueFromTag(const std::string& name, bool selfClosing, int depth) {
    // The outermost value has depth 0 and each container adds one, so a value inside 256
    // containers is still read and one level more is refused.
    if (depth > kMaxDepth) return std::nullopt;
    if (name == "dict") return dictionary(selfClosing, depth);
    if (name == "array") return array(selfClosing, depth);
    if (name == "true" || name == "false") {
      // Both <true/> and <true></true> are accepted, but nothing may stand between the tags.
      if (!selfClosing && !closeTag(name)) return std::nullopt;
      return Json(name == "true");
    }
    auto text = simpleText(name, selfClosing);
    if (!text) return std::nullopt;
    if (name == "string") return Json(*text);
    if (name == "integer") return integer(trimmed(*text));
    if (name == "real") return real(trimmed(*text));
    // The date text is not checked here; a malformed one shows up as nullopt from asDate().
    if (name == "date") return Json::object({{kDateKey, trimmed(*text)}});
    if (name == "data") {
      auto bytes = base64Decode(*text);
      if (!bytes) return std::nullopt;
      return Json::binary(std::move(*bytes));
    }
    return std::nullopt;
  }

  // Values that fit are stored as signed, and only those above the int64_t maximum as unsigned:
  // 9223372036854775807 is signed, 9223372036854775808 unsigned. Empty text, leftover characters
  // and overflow are refused.
  static std::optional<Json> integer(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // errno is cleared first because the conversion sets it on overflow but does not reset it on
    // success.
    errno = 0;
    if (text[0] == '-') {
      long long v = std::strtoll(text.c_str(), &end, 10);
      if (*end != '\0' || errno == ERANGE) return std::nullopt;
      return Json(static_cast<int64_t>(v));
    }
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE) return std::nullopt;
    if (v <= static_cast<unsigned long long>(std::numeric_limits<int64_t>::max())) {
      return Json(static_cast<int64_t>(v));
    }
    return Json(static_cast<uint64_t>(v));
  }

  // The special names are matched before strtod() sees the text, including both spellings of
  // infinity. Empty text is refused separately, since its end pointer would rest on the terminator
  // and look like a complete number.
  static std::optional<Json> real(const std::string& text) {
    if (text == "nan") return Json(std::numeric_limits<double>::quiet_NaN());
    if (text == "+infinity" || text == "inf") return Json(std::numeric_limits<double>::infinity());
    if (text == "-infinity" || text == "-inf") return Json(-std::numeric_limits<double>::infinity());
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (*end != '\0') return std::nullopt;
    return Json(v);
  }

  // Reads <key> and value pairs until </dict>. A key with no value fails, because valueAfterOpen()
  // then finds a closing tag where it needs an opening one.
  std::optional<Json> dictionary(bool selfClosing, int depth) {
    Json out = Json::object();
    if (selfClosing) return out;
    for (;;) {
      skipMisc();
      if (failed() || pos_ >= text_.size()) return std::nullopt;
      if (startsWith("</")) {
        if (!closeTag("dict")) return std::nullopt;
        return out;
      }
      std::string name;
      bool keyClosed = false;
      if (!openTag(name, keyClosed) || name != "key") return std::nullopt;
      auto key = simpleText("key", keyClosed);
      if (!key) return std::nullopt;
      skipMisc();
      auto value = valueAfterOpen(depth + 1);
      if (!value) return std::nullopt;
      // When a key is repeated, the last value wins.
      out[*key] = std::move(*value);
    }
  }

  // Elements are read in order until </array>; their types may differ.
  std::optional<Json> array(bool selfClosing, int depth) {
    Json out = Json::array();
    if (selfClosing) return out;
    for (;;) {
      skipMisc();
      if (failed() || pos_ >= text_.size()) return std::nullopt;
      if (startsWith("</")) {
        if (!closeTag("array")) return std::nullopt;
        return out;
      }
      auto value = valueAfterOpen(depth + 1);
      if (!value) return std::nullopt;
      out.push_back(std::move(*value));
    }
  }

  // This is a reference, so the text must outlive the reader.
  const std::string& text_;
  // The cursor: the next unread character, the text size at the end, or one beyond it after a
  // failure in skipMisc().
  size_t pos_ = 0;
};
}  // namespace

std::optional<Json> PropertyList::fromXml(const std::string& text) {
  // Exceptions thrown while the tree is built are logged and turned into nullopt, so callers have
  // one kind of failure to handle.
  try {
    return Reader(text).document();
  } catch (const std::exception& e) {
    Log::format("PropertyList: cannot read: %s", e.what());
    return std::nullopt;
  }
}

std::string PropertyList::toXml(const Json& value) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<plist version=\"1.0\">\n";
  // A null root becomes an empty dictionary, because <plist> must hold a value to be readable
  // again.
  writeValue(out, value.is_null() ? Json::object() : value, 0);
  out += "</plist>\n";
  return out;
}

std::optional<Json> PropertyList::read(const std::string& path) {
  auto text = FileManager::readFile(path);
  if (!text) return std::nullopt;
  return fromXml(*text);
}

bool PropertyList::write(const std::string& path, const Json& value) {
  return FileManager::writeFileAtomically(path, toXml(value));
}

// Fractions of a second are lost in time_t, so a time read back with asDate() can differ from the
// original by less than a second.
Json PropertyList::dateValue(WallTime t) {
  time_t seconds = std::chrono::system_clock::to_time_t(t);
  struct tm utc {};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &utc);
  return Json::object({{kDateKey, text}});
}

std::optional<WallTime> PropertyList::asDate(const Json& value) {
  if (!isDate(value)) return std::nullopt;
  const std::string text = value[kDateKey].get<std::string>();
  int year, month, day, hour, minute, second;
  char tail = 0;
  // The seventh conversion catches the character after the seconds, which must be 'Z'. The length
  // of 20, as in "2024-01-02T03:04:05Z", rules out shortened fields and trailing text.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) != 7 ||
      tail != 'Z' || text.size() != 20) {
    return std::nullopt;
  }
  // Second 60 is let through for leap seconds; timegm() carries it into the next minute.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  struct tm utc {};
  // struct tm counts years from 1900 and months from 0: 2024-03 becomes 124 and 2.
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  utc.tm_mday = day;
  utc.tm_hour = hour;
  utc.tm_min = minute;
  utc.tm_sec = second;
  // timegm() reads the fields as UTC, matching gmtime_r() in dateValue(); mktime() would shift
  // them by the local zone.
  return std::chrono::system_clock::from_time_t(timegm(&utc));
}

}  // namespace kes
