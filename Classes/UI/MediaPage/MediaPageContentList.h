// The list rule shared by the comment and still pages: a list is kept only
// when its first element is a dictionary, and then every element becomes a
// record of the content class, in order (an element that is no dictionary
// gives an empty record). An empty list, or any other first element, gives
// no records.
#pragma once

#include <memory>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"

class MediaPageContentList {
 public:
  template <class Content>
  static std::vector<std::shared_ptr<EntityBase>> recordsFrom(const kes::Json& value) {
    std::vector<std::shared_ptr<EntityBase>> records;
    if (!value.is_array() || value.empty() || !value.front().is_object()) return records;
    records.reserve(value.size());
    for (const auto& element : value) {
      auto record = std::make_shared<Content>();
      record->loadFromDic(element);
      records.push_back(std::move(record));
    }
    return records;
  }
};
