/*
 * Names the fields of one list page for visitors such as the log writer; lists is passed as raw
 * JSON, not as records.
 */
#include "Classes/UI/MainView/Model/ListPageSportTypeEntity.h"

#include "Classes/UI/MainView/Model/EntityDescription.h"

KES_REGISTER_ENTITY(ListPageSportTypeEntity);

void ListPageSportTypeEntity::describe(PropertyVisitor& v) {
  v.number("num", num);
  v.number("pagenum", pagenum);
  v.array("lists", lists);
  v.text("mtype", mtype);
}

// Runs here because the fields are already gone when the base destructor starts.
ListPageSportTypeEntity::~ListPageSportTypeEntity() { deallocAllProperty<ListPageSportTypeEntity, EntityBase>(); }

std::string ListPageSportTypeEntity::description() const { return EntityDescription::of(*this); }
