/*
 * Reads and parses the configuration file anew on every call and answers only a non-empty string
 * under "settings". A missing file, bad JSON or a value of another type all give nullopt, so
 * callers need one fallback.
 */
#include "Classes/UI/Setting/KesSettingTexts.h"

#include "Classes/DataCenter/KesServerSettings.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/JsonValue.h"

std::optional<std::string> KesSettingTexts::textOfKey(const std::string& key) {
  auto text = kes::FileManager::readFile(KesServerSettings::configurationPath());
  if (!text) return std::nullopt;
  auto parsed = kes::JsonValue::parse(*text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  const kes::Json settings = kes::JsonValue::object(*parsed, "settings");
  const kes::Json* value = kes::JsonValue::find(settings, key);
  if (!value || !value->is_string() || value->get<std::string>().empty()) return std::nullopt;
  return value->get<std::string>();
}
