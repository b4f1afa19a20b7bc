#include "Classes/UI/MainView/Model/SelectivePageTVTypeEntity.h"

#include "Classes/UI/MainView/Model/EntityDescription.h"

KES_REGISTER_ENTITY(SelectivePageTVTypeEntity);

void SelectivePageTVTypeEntity::describe(PropertyVisitor& v) {
  v.text("mid", mid);
  v.text("pic", pic);
  v.text("name", name);
  v.number("program_type", program_type);
  v.text("vinf", vinf);
  v.text("tinf", tinf);
}

SelectivePageTVTypeEntity::~SelectivePageTVTypeEntity() { deallocAllProperty<SelectivePageTVTypeEntity, EntityBase>(); }

std::string SelectivePageTVTypeEntity::description() const { return EntityDescription::of(*this); }
