// The reply model of one page of a TV-type channel list (request type 15):
// the list's totals and the items of this page. mtype is the channel key the
// page was asked for; the distributor sets it when the reply arrives.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"

class ListPageTVTypeMediaEntity;

class ListPageTVTypeEntity : public EntityBase {
 public:
  std::optional<double> num;       // items of the whole list
  std::optional<double> pagenum;   // pages of the whole list
  std::vector<std::shared_ptr<ListPageTVTypeMediaEntity>> lists;
  std::string mtype;

  ~ListPageTVTypeEntity() override;   // clears its own properties, logging each name

  void describe(PropertyVisitor& v) override;
  std::string description() const;   // class name and fields, for the log

  // null or an empty array drops the items; a value that is not an array is
  // ignored; an array whose first element is an object becomes one record per
  // element; any other first element drops the items. Null elements are
  // missing entries and are dropped first.
  void setLists(const Json& value);
};
