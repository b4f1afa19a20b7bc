#include "Classes/UI/MainView/Model/SelectivePageSportTypeEntity.h"

#include "Classes/UI/MainView/Model/EntityDescription.h"

KES_REGISTER_ENTITY(SelectivePageSportTypeEntity);

void SelectivePageSportTypeEntity::describe(PropertyVisitor& v) {
  v.text("mid", mid);
  v.text("purl", purl);
  v.text("mpurl", mpurl);
  v.text("pic", pic);
  v.text("name", name);
  v.number("program_type", program_type);
  v.text("vinf", vinf);
  v.text("tinf", tinf);
}

SelectivePageSportTypeEntity::~SelectivePageSportTypeEntity() { deallocAllProperty<SelectivePageSportTypeEntity, EntityBase>(); }

std::string SelectivePageSportTypeEntity::description() const { return EntityDescription::of(*this); }
