// The page of one highlights section: its title and its items. The section's
// type, copied in before the page is loaded, picks the record class of the
// items ("index" mixed, "movie"/"tv"/"variety"/"cartoon" TV-type,
// "sport"/"ent" sport-type); a page of any other type holds no items.
// typeTitle is listed first so that a page restored from the reply cache
// knows its type before its items come back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"

class SelectivePageChannelEntity : public EntityBase {
 public:
  std::string typeTitle;
  std::string pageTitle;
  std::vector<std::shared_ptr<EntityBase>> mediaList;   // of the class typeTitle picks, one of three

  ~SelectivePageChannelEntity() override;   // clears its own properties, logging each name

  void describe(PropertyVisitor& v) override;
  std::string description() const;   // class name and fields, for the log

  // The item list is set once: a later value is ignored while a list is held.
  // A value that is not an array leaves the list empty; null drops it.
  void setMediaList(const Json& value);
  bool hasMid(const std::string& mid) const;

  // The registered item class of a section type; nullptr for an unknown type.
  static const char* itemClassForType(const std::string& typeTitle);
  // The media id of an item of any of the three item classes; "" for none.
  static std::string midOfItem(const EntityBase& item);

 private:
  bool mediaListSet_ = false;
};
