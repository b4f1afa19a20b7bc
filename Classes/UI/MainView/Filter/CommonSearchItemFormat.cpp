/*
 * Converts filter combinations to text and back. Writing escapes each field and then adds the
 * separators; reading splits at "," then ";" then ":" and unescapes only the final fields. That
 * order keeps a separator inside a title from being taken for a real one.
 */
#include "Classes/UI/MainView/Filter/CommonSearchItemFormat.h"

#include <optional>
#include <tuple>
#include <utility>

namespace {

constexpr char kEscape = '\\';

// Must stay in step with escape(): a character that is escaped there but not listed here would
// keep its backslash when read.
bool isEscapable(char c) { return c == kEscape || c == ',' || c == ';' || c == ':' || c == 'n' || c == 'r'; }

// Splits at every separator that is not escaped; the parts keep their escapes.
std::vector<std::string> splitUnescaped(const std::string& text, char separator) {
  // Starts with one empty part, so empty text gives one part, not none, and "a,,b" gives three.
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A pair is consumed as a whole. In "a\\,b" the two backslashes form the pair, so the comma
    // after them does split; in "a\,b" it does not.
    if (c == kEscape && i + 1 < text.size() && isEscapable(text[i + 1])) {
      parts.back() += c;
      parts.back() += text[++i];
    } else if (c == separator) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// The text before the first unescaped separator and the rest after it;
// nullopt when there is no separator.
std::optional<std::pair<std::string, std::string>> splitOnce(const std::string& text, char separator) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kEscape && i + 1 < text.size() && isEscapable(text[i + 1])) {
      ++i;
    } else if (text[i] == separator) {
      // Later separators stay in the rest, so "k:a:b" gives the key "k" and the title "a:b".
      return std::make_pair(text.substr(0, i), text.substr(i + 1));
    }
  }
  return std::nullopt;
}

// "key:title" of one half; without ":" the whole half is the key.
std::pair<std::string, std::string> keyAndTitle(const std::string& half) {
  auto split = splitOnce(half, ':');
  if (!split) return {CommonSearchItemFormat::unescape(half), ""};
  return {CommonSearchItemFormat::unescape(split->first), CommonSearchItemFormat::unescape(split->second)};
}

}  // namespace

std::string CommonSearchItemFormat::escape(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case kEscape: case ',': case ';': case ':':
        escaped += kEscape;
        escaped += c;
        break;
      // A raw line break in a title would cut the combination in two when the file is split into
      // lines.
      case '\n': escaped += "\\n"; break;
      case '\r': escaped += "\\r"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string CommonSearchItemFormat::unescape(const std::string& text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end, or before a character outside the set, is kept as plain text.
    if (text[i] != kEscape || i + 1 == text.size() || !isEscapable(text[i + 1])) {
      plain += text[i];
      continue;
    }
    char next = text[++i];
    // A title holding a backslash and the letter n is written as "\\n". The first pair gives the
    // backslash back and the n follows as a letter, so it does not turn into a line break.
    plain += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return plain;
}

std::string CommonSearchItemFormat::textOfItem(const KesFilterItemInfomation& item) {
  return escape(item.type_key) + ":" + escape(item.type_title) + ";" + escape(item.key) + ":" + escape(item.title);
}

std::string CommonSearchItemFormat::lineOfItems(const FilterItems& items) {
  std::string line;
  for (const auto& item : items) {
    // Even an item with four empty fields is written as ":;:", so the line is empty only before
    // the first item.
    if (!line.empty()) line += ",";
    line += textOfItem(item);
  }
  return line;
}

std::vector<std::string> CommonSearchItemFormat::spiltReadStreamToLineArray(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // After the last line start becomes size + 1, which ends the loop. For "a\n" the final pass
  // finds an empty line and drops it.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

CommonSearchItemFormat::FilterItems CommonSearchItemFormat::pasteFilterItemsArrray(const std::string& line) {
  FilterItems items;
  // An empty line still gives one item, with all its fields empty.
  for (const auto& part : splitUnescaped(line, ',')) items.push_back(pasteKesFilterItemInfomation(part));
  return items;
}

KesFilterItemInfomation CommonSearchItemFormat::pasteKesFilterItemInfomation(const std::string& part) {
  KesFilterItemInfomation item;
  auto halves = splitOnce(part, ';');
  // Without a ";" the whole part is read as the type half, and key and title stay empty.
  std::tie(item.type_key, item.type_title) = keyAndTitle(halves ? halves->first : part);
  if (halves) std::tie(item.key, item.title) = keyAndTitle(halves->second);
  return item;
}
