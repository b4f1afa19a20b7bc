/*
 * Maps one play-list entry's properties and extracts its usable addresses; urls stays raw JSON, so
 * its shape is checked on reading, not on loading.
 */
#include "Classes/Push/PushPlayListItemEntity.h"

KES_REGISTER_ENTITY(PushPlayListItemEntity);

void PushPlayListItemEntity::describe(PropertyVisitor& v) {
  v.text("bits", bits);
  v.text("tname", tname);
  v.text("size", size);
  v.array("urls", urls);
}

std::vector<std::string> PushPlayListItemEntity::urlTexts() const {
  std::vector<std::string> texts;
  if (!urls.is_array()) return texts;
  for (const auto& url : urls)
    if (url.is_string()) texts.push_back(url.get<std::string>());
  return texts;
}
