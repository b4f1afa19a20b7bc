/*
 * Finds the end of an HTTP/1.x request head in received bytes and splits a complete head into the
 * few facts the struct holds. length() reports how many bytes belong to the head, and parse() then
 * walks such text line by line. The first line that is not blank goes to readRequestLine(), each
 * later one to readHeader(), and both write into the same head. That order matters: the version
 * sets the default for keepAlive, which a Connection header may then override.
 */
#include "Platform/Net/HttpRequestHead.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace kes {
namespace {

bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Whether a comma-separated header value lists token (case ignored).
bool listsToken(std::string_view value, std::string_view token) {
  while (!value.empty()) {
    const size_t comma = value.find(',');
    if (sameLetters(trimmed(value.substr(0, comma)), token)) return true;
    if (comma == std::string_view::npos) break;
    // Steps past the comma, so "keep-alive, close" is compared as "keep-alive" and then, after
    // trimming, as "close".
    value.remove_prefix(comma + 1);
  }
  return false;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Negative, so that callers can tell a bad digit from the valid value 0.
  return -1;
}

// "%XX" becomes its byte; a '%' not followed by two hex digits stays as sent.
std::string percentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The bound keeps both digits inside the text: in "%41" i + 2 is 2 and the size 3, giving 4 *
    // 16 + 1 = 65, "A". A trailing "%4" is copied unchanged. Decoding happens once, so "%2541"
    // yields "%41".
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool isToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
    // The range test comes first because strchr would also match a zero byte, at the list's
    // terminator. Taking the character as unsigned keeps bytes from 128 up out.
    return c > ' ' && c < 127 && !std::strchr("()<>@,;:\\\"/[]?={}", c);
  });
}

// "GET /path?query HTTP/1.1" into the head; false when it is not one.
bool readRequestLine(std::string_view line, HttpRequestHead& head) {
  const size_t firstSpace = line.find(' ');
  const size_t lastSpace = line.rfind(' ');
  // Equal positions mean a single space, or none at all, so one of the three parts is missing.
  if (firstSpace == std::string_view::npos || lastSpace == firstSpace) return false;
  const std::string_view method = line.substr(0, firstSpace);
  const std::string_view target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
  const std::string_view version = line.substr(lastSpace + 1);
  // The split uses the outermost spaces, so "GET /a b HTTP/1.1" gives the target "/a b", which is
  // refused here.
  if (!isToken(method) || target.empty() || target.find(' ') != std::string_view::npos) return false;
  if (version == "HTTP/1.1") head.keepAlive = true;
  else if (version == "HTTP/1.0") {
    head.keepAlive = false;
    head.isHttp10 = true;
  } else {
    return false;
  }
  head.method = std::string(method);
  // The query is cut off before decoding, so an encoded "%3F" stays part of the path instead of
  // starting a query.
  const std::string_view path = target.substr(0, target.find('?'));
  head.pathHoldsNul = path.find("%00") != std::string_view::npos;
  head.path = percentDecoded(path);
  return true;
}

void readHeader(std::string_view name, std::string_view value, HttpRequestHead& head) {
  if (sameLetters(name, "Range")) {
    head.range = std::string(value);
  } else if (sameLetters(name, "Connection")) {
    // "close" is tested first and wins when one value lists both tokens.
    if (listsToken(value, "close")) head.keepAlive = false;
    else if (listsToken(value, "keep-alive")) head.keepAlive = true;
  } else if (sameLetters(name, "Content-Length")) {
    // Only looks for a character other than '0': "0", "000" and an empty value mean no body, "10"
    // means one. Once set, the flag survives a repeated header.
    head.hasBody = head.hasBody || value.find_first_not_of('0') != std::string_view::npos;
  } else if (sameLetters(name, "Transfer-Encoding")) {
    head.hasBody = true;
  }
}

}  // namespace

size_t HttpRequestHead::length(std::string_view bytes) {
  for (size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) {
    // Each line feed is checked for an empty line right behind it. In "GET / HTTP/1.1\r\n\r\n" the
    // first one is at 15, the pair follows at 16 and 17, and the result is 18, one past the end.
    if (at + 1 < bytes.size() && bytes[at + 1] == '\n') return at + 2;
    if (at + 2 < bytes.size() && bytes[at + 1] == '\r' && bytes[at + 2] == '\n') return at + 3;
  }
  return 0;
}

std::optional<HttpRequestHead> HttpRequestHead::parse(std::string_view text) {
  HttpRequestHead head;
  bool first = true;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a line feed the rest of the text is the last line, and emptying text ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      if (line.empty()) continue;   // blank lines before a request are allowed
      if (!readRequestLine(line, head)) return std::nullopt;
      first = false;
      continue;
    }
    if (line.empty()) break;
    const size_t colon = line.find(':');
    // One header line without a colon, or with nothing before it, fails the whole request. The
    // name is passed on untrimmed, so "Range :" is not taken as Range.
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    readHeader(line.substr(0, colon), trimmed(line.substr(colon + 1)), head);
  }
  // The text was empty or held nothing but blank lines.
  if (first) return std::nullopt;
  return head;
}

}  // namespace kes
