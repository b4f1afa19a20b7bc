// The reply model of one page of search results (request type 9).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"

class SearchResultItemEntity;

class SearchResultsEntity : public EntityBase {
 public:
  std::string num;       // results of the whole search; "0" for none
  std::string pageNum;   // result pages, decimal text
  std::vector<std::shared_ptr<SearchResultItemEntity>> lists;   // server order

  void describe(PropertyVisitor& v) override;

  // A missing or empty array, or one whose first element is no object, leaves
  // no list; otherwise every element becomes an item (null elements, missing
  // entries, are dropped first).
  void setLists(const Json& value);
  // The diagnostic line "{ListSearchResult:[num=...; pagenum=...; lists=...;]".
  void print() const;
};
