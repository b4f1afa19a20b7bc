/*
 * Looks the link up on first use and keeps it, so a link set by hand wins over the file until
 * reload() empties the cache.
 */
#include "Classes/UI/Setting/KesReviewSettings.h"

#include "Classes/Utility/KesSettingTexts.h"

KesReviewSettings& KesReviewSettings::shared() {
  static KesReviewSettings* settings = new KesReviewSettings();
  return *settings;
}

std::string KesReviewSettings::storeReviewLink() {
  if (!link_) link_ = KesSettingTexts::textOfKey("storeReviewLink").value_or(kDefaultStoreReviewLink);
  return *link_;
}

void KesReviewSettings::setStoreReviewLink(const std::string& link) {
  link_ = link;
}

void KesReviewSettings::reload() {
  link_.reset();
}
