#include "Classes/UI/MainView/Model/ListPageSportTypeMediaEntity.h"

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
