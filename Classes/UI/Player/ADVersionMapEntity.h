// The ad server's version map (request type 17): which ad configuration an
// application version reads, and the one for versions without an entry.
#pragma once

#include <optional>
#include <string>

#include "Classes/DataCenter/EntityBase.h"

class ADVersionMapEntity : public EntityBase {
 public:
  std::string default_ad_config_url;
  Json ad_config_map_dic = Json::object();   // version text -> configuration address

  void describe(PropertyVisitor& v) override {
    v.text("default_ad_config_url", default_ad_config_url, "default_ad_config");
    v.dictionary("ad_config_map_dic", ad_config_map_dic, "ad_config_map");
  }

  // The entry of the version when the map holds one as text, else the
  // default; nullopt when neither gives an address.
  std::optional<std::string> configUrlForVersion(const std::string& version) const;
};
