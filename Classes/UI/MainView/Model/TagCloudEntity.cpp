#include "Classes/UI/MainView/Model/TagCloudEntity.h"

#include "Classes/UI/MainView/Model/TagCloudItemEntity.h"

KES_REGISTER_ENTITY(TagCloudEntity);

void TagCloudEntity::describe(PropertyVisitor& v) {
  v.models("list", list, "list", nullptr, [this](const Json& value) { setList(value); });
}

EntityBase& TagCloudEntity::loadFromDic(const Json& value) {
  // The payload is the list itself; anything else is filled as a list that
  // is not one, which makes the reply a bad one.
  Json wrapped = Json::object();
  wrapped["list"] = value;
  return EntityBase::loadFromDic(wrapped);
}

void TagCloudEntity::setList(const Json& value) {
  list = recordsOfList<TagCloudItemEntity>(value);
}
