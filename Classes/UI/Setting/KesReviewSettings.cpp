#include "Classes/UI/Setting/KesReviewSettings.h"

#include "Classes/DataCenter/KesServerSettings.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/JsonValue.h"

namespace {

std::string linkFromFile() {
  auto text = kes::FileManager::readFile(KesServerSettings::configurationPath());
  if (!text) return KesReviewSettings::kDefaultStoreReviewLink;
  auto parsed = kes::JsonValue::parse(*text);
  if (!parsed || !parsed->is_object()) return KesReviewSettings::kDefaultStoreReviewLink;
  const kes::Json settings = kes::JsonValue::object(*parsed, "settings");
  const kes::Json* link = kes::JsonValue::find(settings, "storeReviewLink");
  if (!link || !link->is_string() || link->get<std::string>().empty()) return KesReviewSettings::kDefaultStoreReviewLink;
  return link->get<std::string>();
}

}  // namespace

KesReviewSettings& KesReviewSettings::shared() {
  static KesReviewSettings* settings = new KesReviewSettings();
  return *settings;
}

std::string KesReviewSettings::storeReviewLink() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!link_) link_ = linkFromFile();
  return *link_;
}

void KesReviewSettings::setStoreReviewLink(const std::string& link) {
  std::lock_guard<std::mutex> lock(mutex_);
  link_ = link;
}

void KesReviewSettings::reload() {
  std::lock_guard<std::mutex> lock(mutex_);
  link_.reset();
}
