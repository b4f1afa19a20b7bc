/*
 * Maps a file name's last extension to a content type through a fixed table, with a generic binary
 * type as the fallback.
 */
#include "Platform/Net/MimeType.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace kes {

std::string MimeType::forPath(std::string_view path) {
  static const std::map<std::string, std::string, std::less<>> types = {
      {"m3u8", "application/x-mpegURL"}, {"m3u", "audio/x-mpegurl"},  {"ts", "video/MP2T"},
      {"mp4", "video/mp4"},              {"m4v", "video/x-m4v"},      {"mov", "video/quicktime"},
      {"aac", "audio/aac"},              {"mp3", "audio/mpeg"},       {"key", "application/octet-stream"},
      {"html", "text/html"},             {"htm", "text/html"},        {"txt", "text/plain"},
      {"css", "text/css"},               {"js", "application/javascript"}, {"json", "application/json"},
      {"xml", "text/xml"},               {"png", "image/png"},        {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},            {"gif", "image/gif"},        {"webp", "image/webp"},
  };
  // Only the last path component counts, so the dot in "/v1.2/readme" is not mistaken for an
  // extension.
  size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  size_t dot = name.rfind('.');
  // Covers "readme" and "name." alike. A name such as ".png" passes and counts as a PNG.
  if (dot == std::string_view::npos || dot + 1 == name.size()) return "application/octet-stream";
  std::string ext(name.substr(dot + 1));
  // The table's keys are lower case. Taking unsigned char matters because tolower is undefined for
  // negative values other than EOF.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  auto it = types.find(ext);
  return it == types.end() ? "application/octet-stream" : it->second;
}

}  // namespace kes
