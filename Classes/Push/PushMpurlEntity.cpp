/*
 * Turns a play-list reply into a typed model. describe() exposes the properties to a visitor, and
 * the raw list reaches setPlayList() through the callback given there, so each entry is built and
 * loaded as its own entity.
 */
#include "Classes/Push/PushMpurlEntity.h"

#include "Classes/Push/PushPlayListItemEntity.h"

KES_REGISTER_ENTITY(PushMpurlEntity);

void PushMpurlEntity::describe(PropertyVisitor& v) {
  v.text("clientIP", clientIP, "clientIP");
  v.text("clientSP", clientSP, "clientSP");
  v.text("clientLoc", clientLoc, "clientLoc");
  v.models("playList", playList, "playlist", "PushPlayListItemEntity", [this](const Json& value) { setPlayList(value); });
}

void PushMpurlEntity::setClient(const Json& client) {
  if (!client.is_object()) return;
  clientIP = kes::JsonValue::text(client, "ip");
  clientSP = kes::JsonValue::text(client, "sp");
  clientLoc = kes::JsonValue::text(client, "loc");
}

void PushMpurlEntity::setPlayList(const Json& value) {
  playList.clear();
  // The first element decides for the whole list: [1, {...}] leaves it empty, while [{...}, 1]
  // gives one entry because the loop skips the number.
  if (!value.is_array() || value.empty() || !value.front().is_object()) return;
  for (const auto& element : value) {
    if (!element.is_object()) continue;
    auto entry = std::make_shared<PushPlayListItemEntity>();
    entry->loadFromDic(element);
    playList.push_back(std::move(entry));
  }
}

// Null for an empty list, so a caller must test the result.
std::shared_ptr<PushPlayListItemEntity> PushMpurlEntity::firstEntry() const {
  return playList.empty() ? nullptr : std::dynamic_pointer_cast<PushPlayListItemEntity>(playList.front());
}
