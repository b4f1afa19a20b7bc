/*
 * Turns a JSON array into play address entries, through describe or by a direct call of
 * setDataLists.
 */
#include "Classes/UI/Player/KspEntity.h"

#include "Classes/UI/Player/KspContentEntity.h"

KES_REGISTER_ENTITY(KspEntity);

void KspEntity::describe(PropertyVisitor& v) {
  v.models("dataLists", dataLists, nullptr, "KspContentEntity", [this](const Json& value) { setDataLists(value); });
}

void KspEntity::setDataLists(const Json& value) {
  if (value.is_null()) return;
  dataLists.clear();
  // The old entries are already gone here, so a value that is neither null nor an array empties
  // the list.
  if (!value.is_array()) return;
  for (const auto& element : value) {
    // Skipped elements leave no gap, so firstUrl may answer with the second element's address.
    if (!element.is_object()) continue;
    auto entry = std::make_shared<KspContentEntity>();
    entry->loadFromDic(element);
    dataLists.push_back(std::move(entry));
  }
}

std::optional<std::string> KspEntity::firstUrl() const {
  if (dataLists.empty()) return std::nullopt;
  return dataLists.front()->url;
}
