// One filter type of a channel's menu: its title, its choices in display
// order (the first is the default) and, for one type, choices that depend on
// another type's choice (choice key of that type -> choices).
//
// The nested records are kept as typed records. The reply-model base sees
// "list" as a list of models and "mapping" as a dictionary in reply form, so
// filling, archiving for the reply cache and restoring all go through the
// same setters.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/MainView/Filter/KesFilterBaseEntity.h"
#include "Classes/UI/MainView/Filter/KesFilterMenuItemEntity.h"

class KesFilterSortItemEntity : public KesFilterBaseEntity {
 public:
  using MenuItems = std::vector<std::shared_ptr<KesFilterMenuItemEntity>>;

  std::string type_title;
  MenuItems list;
  std::map<std::string, MenuItems> mapping;

  void describe(PropertyVisitor& v) override;

  // Not an array: an empty list. Records already built are taken over.
  void setList(const Json& value);
  // Not an object: an empty mapping; a key whose value is not an array is
  // skipped with an error line.
  void setMapping(const Json& value);
  static MenuItems loadListMenuItem(const Json& value);

  Json replyForm() const;   // {"type_title", "list", "mapping"} as a reply holds it

 private:
  void describeMapping(PropertyVisitor& v);
};
