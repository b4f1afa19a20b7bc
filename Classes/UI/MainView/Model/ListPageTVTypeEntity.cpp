/*
 * Names the fields of one list page for visitors and turns the JSON array under "lists" into typed
 * item records through setLists().
 */
#include "Classes/UI/MainView/Model/ListPageTVTypeEntity.h"

#include "Classes/UI/MainView/Model/EntityDescription.h"
#include "Classes/UI/MainView/Model/ListPageTVTypeMediaEntity.h"

KES_REGISTER_ENTITY(ListPageTVTypeEntity);

void ListPageTVTypeEntity::describe(PropertyVisitor& v) {
  v.number("num", num);
  v.number("pagenum", pagenum);
  v.models("lists", lists, "lists", nullptr, [this](const Json& value) { setLists(value); });
  v.text("mtype", mtype);
}

void ListPageTVTypeEntity::setLists(const Json& value) {
  // Returns before clear(), so a value of the wrong kind leaves the items already held untouched,
  // while null goes on and empties them.
  if (!value.is_null() && !value.is_array()) return;
  lists.clear();
  if (!value.is_null()) lists = recordsOfList<ListPageTVTypeMediaEntity>(value);
}

ListPageTVTypeEntity::~ListPageTVTypeEntity() { deallocAllProperty<ListPageTVTypeEntity, EntityBase>(); }

std::string ListPageTVTypeEntity::description() const { return EntityDescription::of(*this); }
