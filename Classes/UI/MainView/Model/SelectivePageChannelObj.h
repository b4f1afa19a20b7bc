// One section of the highlights page: its type and its page. The page is
// built from the JSON under "media_list" (an object, or an array read through
// its first element) after the section's type has been copied into it.
#pragma once

#include <memory>
#include <string>

#include "Classes/DataCenter/EntityBase.h"

class SelectivePageChannelEntity;

class SelectivePageChannelObj : public EntityBase {
 public:
  std::string typeTitle;
  std::shared_ptr<SelectivePageChannelEntity> channelEntity;

  ~SelectivePageChannelObj() override;   // clears its own properties, logging each name

  void describe(PropertyVisitor& v) override;
  std::string description() const;   // class name and fields, for the log

  // null drops the page; any other value becomes a new page of this section's type.
  void setChannelEntity(const Json& value);
  void setChannelEntity(std::shared_ptr<SelectivePageChannelEntity> page);
  std::shared_ptr<SelectivePageChannelEntity> getChannelEntity() const;

  bool hasMid(const std::string& mid) const;
};
