// One choice of a filter type: the value sent in the list request and the
// text shown. The filter panel also uses it for a first-level entry (key =
// the type's key, title = the type's title).
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/MainView/Filter/KesFilterBaseEntity.h"

class KesFilterMenuItemEntity : public KesFilterBaseEntity {
 public:
  std::string key;
  std::string title;

  void describe(PropertyVisitor& v) override;

  // A choice read from one element of a reply; anything but an object gives
  // a choice with empty key and title.
  static std::shared_ptr<KesFilterMenuItemEntity> loadKesFilterMenuItemEntity(const Json& element);
  Json replyForm() const;   // {"key", "title"}
};
