/*
 * Rewrites a fetched playlist for offline play and lists the keys it needs. Both public functions
 * build the same list of distinct key URIs in order of first mention, and a URI's index in it is
 * the number of its local file. The name a key is saved under and the name written into the
 * playlist therefore agree without any shared state.
 */
#include "Classes/Download/LocalPlaylist.h"

#include <algorithm>

#include "Classes/Download/MediaDownloadUnit.h"
#include "Platform/Foundation/TextTrim.h"
#include "Platform/Foundation/UrlEscape.h"
#include "Platform/Net/HttpRequest.h"

namespace {

constexpr const char* kKeyTag = "#EXT-X-KEY:";
constexpr const char* kUriAttribute = "URI=\"";

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The comparison includes the end of the text, so "a\n" gives "a" and an empty last line, and
  // localText can rejoin the lines with the same ending.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string trimmed(const std::string& line) { return kes::TextTrim::trim(line, " \t\r\n\v\f"); }

}  // namespace

std::string LocalPlaylist::keyUri(const std::string& line) {
  std::string tag = trimmed(line);
  if (tag.rfind(kKeyTag, 0) != 0) return "";
  if (tag.find("METHOD=NONE") != std::string::npos) return "";
  size_t start = tag.find(kUriAttribute);
  if (start == std::string::npos) return "";
  start += std::char_traits<char>::length(kUriAttribute);
  size_t end = tag.find('"', start);
  return end == std::string::npos ? "" : tag.substr(start, end - start);
}

std::vector<std::string> LocalPlaylist::distinctKeyUris(const std::string& text) {
  std::vector<std::string> uris;
  for (const auto& line : linesOf(text)) {
    std::string uri = keyUri(line);
    if (!uri.empty() && std::find(uris.begin(), uris.end(), uri) == uris.end()) uris.push_back(uri);
  }
  return uris;
}

std::string LocalPlaylist::localKeyName(size_t index) { return "key" + std::to_string(index) + ".key"; }

std::vector<LocalPlaylist::Key> LocalPlaylist::keysIn(const std::string& text, const std::string& baseAddress) {
  std::vector<Key> keys;
  const auto uris = distinctKeyUris(text);
  for (size_t i = 0; i < uris.size(); ++i) {
    const std::string& uri = uris[i];
    std::string address = kes::HttpRequest::isWebAddress(uri) ? uri : baseAddress + uri;
    keys.push_back({localKeyName(i), kes::UrlEscape::escapeUrl(address)});
  }
  return keys;
}

std::string LocalPlaylist::localText(const std::string& text) {
  const auto uris = distinctKeyUris(text);
  std::string out;
  const auto lines = linesOf(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string line = lines[n];
    if (std::string uri = keyUri(line); !uri.empty()) {
      size_t index = static_cast<size_t>(std::find(uris.begin(), uris.end(), uri) - uris.begin());
      // Searched again in the untrimmed line, because keyUri worked on a trimmed copy whose
      // offsets can differ; a non-empty URI guarantees a match.
      size_t at = line.find(kUriAttribute) + std::char_traits<char>::length(kUriAttribute);
      line.replace(at, uri.size(), localKeyName(index));
    } else if (auto name = MediaDownloadUnit::segmentNameOfLine(trimmed(line))) {
      line = kes::UrlEscape::escapeComponent(*name);
    }
    out += line;
    if (n + 1 < lines.size()) out += '\n';
  }
  return out;
}
