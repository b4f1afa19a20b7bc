// The address of the store page where users review the application, a
// setting of the configuration file (see KesServerSettings):
//   {"settings": {"storeReviewLink": "https://..."}}
// Read once; without the key (or with no text in it) the default holds.
// Main thread only (the rate reminder reads it).
#pragma once

#include <optional>
#include <string>

class KesReviewSettings {
 public:
  static constexpr const char* kDefaultStoreReviewLink = "https://apps.kestrova.example/pad/reviews";

  static KesReviewSettings& shared();

  std::string storeReviewLink();
  void setStoreReviewLink(const std::string& link);
  void reload();   // reads the file again

 private:
  KesReviewSettings() = default;

  std::optional<std::string> link_;
};
