/*
 * Escapes and unescapes text byte by byte, so a UTF-8 character becomes one escape for each of its
 * bytes. Both escaping calls share one loop and differ only in the test that picks the bytes to
 * keep.
 */
#include "Platform/Foundation/UrlEscape.h"

#include <cstring>

namespace kes {

namespace {
bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '~';
}

// The characters that give a whole address its shape, plus "%" so that an
// address already escaped is not escaped twice.
bool isAddressCharacter(unsigned char c) {
  // strchr also finds the terminating zero, so without the c != 0 test a zero byte would be kept
  // instead of becoming %00.
  return isUnreserved(c) || (c != 0 && std::strchr(":/?#[]@!$&'()*+,;=%", c) != nullptr);
}

std::string escape(const std::string& text, bool (*keep)(unsigned char)) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (keep(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kDigits[c >> 4]);
      out.push_back(kDigits[c & 0x0F]);
    }
  }
  return out;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string UrlEscape::escapeComponent(const std::string& text) { return escape(text, isUnreserved); }

std::string UrlEscape::escapeUrl(const std::string& text) { return escape(text, isAddressCharacter); }

std::string UrlEscape::unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text and be hexadecimal; otherwise the percent sign is
    // copied as it is. "%41" gives "A", while "%4" and "%zz" stay unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      int high = hexValue(text[i + 1]);
      int low = hexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace kes
