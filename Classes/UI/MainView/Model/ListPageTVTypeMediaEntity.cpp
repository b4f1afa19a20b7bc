/*
 * Names the fields of one list item for visitors, with cate and country handed over as raw JSON
 * arrays.
 */
#include "Classes/UI/MainView/Model/ListPageTVTypeMediaEntity.h"

#include "Classes/UI/MainView/Model/EntityDescription.h"

KES_REGISTER_ENTITY(ListPageTVTypeMediaEntity);

void ListPageTVTypeMediaEntity::describe(PropertyVisitor& v) {
  v.text("mid", mid);
  v.text("name", name);
  v.number("program_type", program_type);
  v.text("pic", pic);
  v.text("vinf", vinf);
  v.text("tinf", tinf);
  v.array("cate", cate);
  v.array("country", country);
  v.text("karma", karma);
  // The server key differs from the field name; the log uses the first name and shows "uinfo=".
  v.text("uinfo", uinfo, "upinfo");
  v.text("rtime", rtime);
  v.text("tvstation", tvstation);
}

ListPageTVTypeMediaEntity::~ListPageTVTypeMediaEntity() { deallocAllProperty<ListPageTVTypeMediaEntity, EntityBase>(); }

std::string ListPageTVTypeMediaEntity::description() const { return EntityDescription::of(*this); }
