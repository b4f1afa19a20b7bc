// The reply model of the highlights page (request type 14): one section per
// page, in payload order. The service fills it from the payload array with
// setDataLists(); loaded from an object, the pages come from "lists".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"

class SelectivePageChannelObj;

class SelectivePageEntity : public EntityBase {
 public:
  std::vector<std::shared_ptr<SelectivePageChannelObj>> dataLists;   // one per page
  std::string mtype;                                                 // nothing fills it

  ~SelectivePageEntity() override;   // clears its own properties, logging each name

  void describe(PropertyVisitor& v) override;
  std::string description() const;   // class name and fields, for the log

  // null drops the pages; a value that is not an array is ignored; an array
  // replaces the pages, each object element becoming a section.
  void setDataLists(const Json& value);
  std::shared_ptr<SelectivePageChannelObj> channelObjAt(size_t index) const;   // nullptr past the end

  bool hasMid(const std::string& mid) const;
  // How many items of `other` carry a mid this record does not hold (an item
  // without a mid always counts); 0 for this very record.
  int checkDifferent(const std::shared_ptr<SelectivePageEntity>& other) const;
};
