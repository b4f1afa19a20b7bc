#include "Classes/UI/Setting/KesReviewSettings.h"

#include "Classes/Utility/KesSettingTexts.h"

KesReviewSettings& KesReviewSettings::shared() {
  static KesReviewSettings* settings = new KesReviewSettings();
  return *settings;
}

std::string KesReviewSettings::storeReviewLink() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!link_) link_ = KesSettingTexts::textOfKey("storeReviewLink").value_or(kDefaultStoreReviewLink);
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
