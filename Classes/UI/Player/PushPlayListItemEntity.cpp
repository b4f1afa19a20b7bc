/*
 * Gathers an entry's addresses as text in their given order; elements that are not strings are
 * skipped, and a urls value that is no array gives an empty list.
 */
#include "Classes/UI/Player/PushPlayListItemEntity.h"

KES_REGISTER_ENTITY(PushPlayListItemEntity);

std::vector<std::string> PushPlayListItemEntity::urlTexts() const {
  std::vector<std::string> out;
  if (!urls.is_array()) return out;
  for (const auto& url : urls)
    if (url.is_string()) out.push_back(url.get<std::string>());
  return out;
}
