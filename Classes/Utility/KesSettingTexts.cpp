/*
 * Looks a text up in the "settings" section, parsed from the file anew on each call, and treats an
 * empty text like a missing one.
 */
#include "Classes/Utility/KesSettingTexts.h"

#include "Classes/Utility/KesServerSettings.h"
#include "Platform/Foundation/JsonValue.h"

std::optional<std::string> KesSettingTexts::textOfKey(const std::string& key) {
  const kes::Json settings = KesServerSettings::configurationSection("settings");
  const kes::Json* value = kes::JsonValue::find(settings, key);
  if (!value || !value->is_string() || value->get<std::string>().empty()) return std::nullopt;
  return value->get<std::string>();
}
