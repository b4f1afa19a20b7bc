// The reply model of the keyword tips (request type 10). The reply's payload is a
// bare array: loadFromDic() takes it as {"list": array}; anything else gives
// no list and is noted as a list that is not one (misfitListKey "list").
#pragma once

#include <memory>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"

class SearchKeyWordItemEntity;

class SearchKeyWordEntity : public EntityBase {
 public:
  std::vector<std::shared_ptr<SearchKeyWordItemEntity>> list;

  void describe(PropertyVisitor& v) override;
  EntityBase& loadFromDic(const Json& value) override;

  // A missing or empty array, or one whose first element is no object, leaves
  // no list; otherwise every element becomes an item (null elements, missing
  // entries, are dropped first).
  void setList(const Json& value);
};
