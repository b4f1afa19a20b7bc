#include "Classes/UI/MainView/Model/TagCloudEntity.h"

#include "Classes/UI/MainView/Model/TagCloudItemEntity.h"

KES_REGISTER_ENTITY(TagCloudEntity);

void TagCloudEntity::describe(PropertyVisitor& v) {
  v.models("list", list, "list", nullptr, [this](const Json& value) { setList(value); });
}

EntityBase& TagCloudEntity::loadFromDic(const Json& value) {
  if (!value.is_array()) return *this;
  Json wrapped = Json::object();
  wrapped["list"] = value;
  return EntityBase::loadFromDic(wrapped);
}

void TagCloudEntity::setList(const Json& value) {
  list = recordsOfList<TagCloudItemEntity>(value);
}
