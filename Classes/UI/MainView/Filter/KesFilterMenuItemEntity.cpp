#include "Classes/UI/MainView/Filter/KesFilterMenuItemEntity.h"

KES_REGISTER_ENTITY(KesFilterMenuItemEntity);

void KesFilterMenuItemEntity::describe(PropertyVisitor& v) {
  KesFilterBaseEntity::describe(v);
  v.text("key", key);
  v.text("title", title);
}

std::shared_ptr<KesFilterMenuItemEntity> KesFilterMenuItemEntity::loadKesFilterMenuItemEntity(const Json& element) {
  auto item = std::make_shared<KesFilterMenuItemEntity>();
  // loadFromDic would read an array from its first element; a choice is an object or nothing.
  if (element.is_object()) item->loadFromDic(element);
  return item;
}

EntityBase::Json KesFilterMenuItemEntity::replyForm() const { return Json{{"key", key}, {"title", title}}; }
