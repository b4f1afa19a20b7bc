/*
 * Keeps one token for the whole program, read from the configuration at first use, and tests reply
 * headers against it; a value set later holds until the next setValue() or reload().
 */
#include "Classes/Download/DownloadServerToken.h"

#include <optional>

#include "Classes/Utility/KesServerSettings.h"
#include "Platform/Foundation/JsonValue.h"

namespace {

std::optional<std::string>& storedToken() {
  static std::optional<std::string> token;
  return token;
}

std::string tokenFromConfiguration() {
  const kes::Json download = KesServerSettings::configurationSection("download");
  const kes::Json* token = kes::JsonValue::find(download, "serverToken");
  // An empty token would let every server pass.
  if (!token || !token->is_string() || token->get<std::string>().empty()) return DownloadServerToken::kDefaultToken;
  return token->get<std::string>();
}

}  // namespace

std::string DownloadServerToken::value() {
  if (!storedToken()) storedToken() = tokenFromConfiguration();
  return *storedToken();
}

void DownloadServerToken::setValue(const std::string& token) {
  storedToken() = token;
}

void DownloadServerToken::reload() {
  storedToken() = tokenFromConfiguration();
}

bool DownloadServerToken::accepts(const std::string* serverHeader) {
  // Only a missing header passes untested. With the default token "KesMedia/2" passes, while
  // "kesmedia" and an empty header fail.
  if (!serverHeader) return true;
  return serverHeader->find(value()) != std::string::npos;
}
