/*
 * Picks the configuration address for a version from the map, else the default.
 */
#include "Classes/UI/Player/ADVersionMapEntity.h"

KES_REGISTER_ENTITY(ADVersionMapEntity);

std::optional<std::string> ADVersionMapEntity::configUrlForVersion(const std::string& version) const {
  if (ad_config_map_dic.is_object()) {
    auto it = ad_config_map_dic.find(version);
    // An entry that is empty or no text counts as missing, so the default is used.
    if (it != ad_config_map_dic.end() && it->is_string() && !it->get<std::string>().empty())
      return it->get<std::string>();
  }
  if (default_ad_config_url.empty()) return std::nullopt;
  return default_ad_config_url;
}
