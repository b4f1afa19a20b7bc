/*
 * Names the seven text fields of one list item for visitors; their order here is the order in
 * which description() shows them in the log.
 */
#include "Classes/UI/MainView/Model/ListPageSportTypeMediaEntity.h"

#include "Classes/UI/MainView/Model/EntityDescription.h"

KES_REGISTER_ENTITY(ListPageSportTypeMediaEntity);

void ListPageSportTypeMediaEntity::describe(PropertyVisitor& v) {
  v.text("name", name);
  v.text("pic", pic);
  v.text("mid", mid);
  v.text("vinf", vinf);
  v.text("tinf", tinf);
  v.text("purl", purl);
  v.text("mpurl", mpurl);
}

ListPageSportTypeMediaEntity::~ListPageSportTypeMediaEntity() { deallocAllProperty<ListPageSportTypeMediaEntity, EntityBase>(); }

std::string ListPageSportTypeMediaEntity::description() const { return EntityDescription::of(*this); }
