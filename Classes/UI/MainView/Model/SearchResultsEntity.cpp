#include "Classes/UI/MainView/Model/SearchResultsEntity.h"

#include "Classes/UI/MainView/Model/SearchResultItemEntity.h"
#include "Platform/Foundation/Log.h"

KES_REGISTER_ENTITY(SearchResultsEntity);

void SearchResultsEntity::describe(PropertyVisitor& v) {
  v.text("num", num);
  v.text("pageNum", pageNum, "pagenum");
  v.models("lists", lists, "lists", nullptr, [this](const Json& value) { setLists(value); });
}

void SearchResultsEntity::setLists(const Json& value) {
  lists = recordsOfList<SearchResultItemEntity>(value);
}

void SearchResultsEntity::print() const {
  Json items = Json::array();
  for (const auto& item : lists) {
    if (item) items.push_back(item->archive());
  }
  kes::Log::format("{ListSearchResult:[num=%s; pagenum=%s; lists=%s;]", num.c_str(), pageNum.c_str(),
                   items.dump().c_str());
}
