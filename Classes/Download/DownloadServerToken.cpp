#include "Classes/Download/DownloadServerToken.h"

#include <fstream>
#include <mutex>
#include <optional>

#include "Classes/DataCenter/KesServerSettings.h"
#include "Platform/Foundation/JsonValue.h"

namespace {

std::mutex& tokenMutex() {
  static std::mutex m;
  return m;
}

std::optional<std::string>& storedToken() {
  static std::optional<std::string> token;
  return token;
}

std::string tokenFromConfiguration() {
  std::ifstream in(KesServerSettings::configurationPath());
  if (!in) return DownloadServerToken::kDefaultToken;
  kes::Json config = kes::Json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!config.is_object() || !config.contains("download") || !config["download"].is_object())
    return DownloadServerToken::kDefaultToken;
  const kes::Json& token = config["download"]["serverToken"];
  // An empty token would let every server pass.
  if (!token.is_string() || token.get<std::string>().empty()) return DownloadServerToken::kDefaultToken;
  return token.get<std::string>();
}

}  // namespace

std::string DownloadServerToken::value() {
  std::lock_guard<std::mutex> lock(tokenMutex());
  if (!storedToken()) storedToken() = tokenFromConfiguration();
  return *storedToken();
}

void DownloadServerToken::setValue(const std::string& token) {
  std::lock_guard<std::mutex> lock(tokenMutex());
  storedToken() = token;
}

void DownloadServerToken::reload() {
  std::lock_guard<std::mutex> lock(tokenMutex());
  storedToken() = tokenFromConfiguration();
}

bool DownloadServerToken::accepts(const std::string* serverHeader) {
  if (!serverHeader) return true;
  return serverHeader->find(value()) != std::string::npos;
}
