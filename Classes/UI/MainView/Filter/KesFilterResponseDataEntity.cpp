#include "Classes/UI/MainView/Filter/KesFilterResponseDataEntity.h"

#include "Platform/Foundation/Log.h"

KES_REGISTER_ENTITY(KesFilterResponseDataEntity);

void KesFilterResponseDataEntity::describe(PropertyVisitor& v) {
  KesFilterBaseEntity::describe(v);
  describeContent(v);
  v.array("sort", sort);
  describeChannelMenuItem(v);
}

// Reply form in, reply form out: whatever the visitor writes back is read
// again through setContent.
void KesFilterResponseDataEntity::describeContent(PropertyVisitor& v) {
  Json shown = Json::object();
  for (const auto& [typeKey, item] : content) shown[typeKey] = item ? item->replyForm() : Json::object();
  Json visited = shown;
  v.dictionary("content", visited);
  if (visited == shown) return;
  if (visited.is_null()) {
    content.clear();
    return;
  }
  setContent(visited);
}

// The visitor sees the item as a model: a reply's object goes through
// setChannelMenuItem, an archive restores the record, a clear drops it.
void KesFilterResponseDataEntity::describeChannelMenuItem(PropertyVisitor& v) {
  v.model("channelMenuItem", channelMenuItem, nullptr, "KesFilterMenuItemEntity", [this](const Json& value) {
    auto item = KesFilterMenuItemEntity::loadKesFilterMenuItemEntity(value);
    setChannelMenuItem(item.get());
  });
}

void KesFilterResponseDataEntity::setChannelMenuItem(const KesFilterMenuItemEntity* item) {
  if (!item) {
    channelMenuItem.reset();
    return;
  }
  auto copy = std::make_shared<KesFilterMenuItemEntity>();
  copy->key = item->key;
  copy->title = item->title;
  channelMenuItem = std::move(copy);
}

void KesFilterResponseDataEntity::setContent(const Json& value) {
  content.clear();
  if (!value.is_object() || value.empty()) {
    KES_LOG_ERROR();
    return;
  }
  for (const auto& [typeKey, typeValue] : value.items()) setFilterSortItemEntity(typeKey, typeValue);
}

void KesFilterResponseDataEntity::setFilterSortItemEntity(const std::string& typeKey, const Json& value) {
  auto item = std::make_shared<KesFilterSortItemEntity>();
  // loadFromDic would read an array from its first element; a type is an object or nothing.
  if (value.is_object()) item->loadFromDic(value);
  content[typeKey] = std::move(item);
}

std::vector<std::string> KesFilterResponseDataEntity::sortKeys() const {
  std::vector<std::string> keys;
  if (!sort.is_array()) return keys;
  for (const auto& element : sort) {
    if (auto text = kes::JsonValue::asText(element)) keys.push_back(*text);
  }
  return keys;
}

std::shared_ptr<KesFilterSortItemEntity> KesFilterResponseDataEntity::sortItem(const std::string& typeKey) const {
  auto it = content.find(typeKey);
  return it == content.end() ? nullptr : it->second;
}
