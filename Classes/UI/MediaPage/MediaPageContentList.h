// The list rule shared by the comment and still pages: a list is kept only
// when its first element is a dictionary, and then every element becomes a
// record of the content class, in order (an element that is no dictionary
// gives an empty record). An empty list, or any other first element, gives
// no records. Null elements are missing entries and are dropped first.
#pragma once

#include <memory>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"

class MediaPageContentList {
 public:
  template <class Content>
  static std::vector<std::shared_ptr<Content>> recordsFrom(const kes::Json& value) {
    return EntityBase::recordsOfList<Content>(value);
  }
};
