#include "Classes/UI/MainView/Model/SearchKeyWordEntity.h"

#include "Classes/UI/MainView/Model/SearchKeyWordItemEntity.h"

KES_REGISTER_ENTITY(SearchKeyWordEntity);

void SearchKeyWordEntity::describe(PropertyVisitor& v) {
  v.models("list", list, "list", nullptr, [this](const Json& value) { setList(value); });
}

EntityBase& SearchKeyWordEntity::loadFromDic(const Json& value) {
  // The payload is the list itself; anything else is filled as a list that
  // is not one, which makes the reply a bad one.
  Json wrapped = Json::object();
  wrapped["list"] = value;
  return EntityBase::loadFromDic(wrapped);
}

void SearchKeyWordEntity::setList(const Json& value) {
  list = recordsOfList<SearchKeyWordItemEntity>(value);
}
