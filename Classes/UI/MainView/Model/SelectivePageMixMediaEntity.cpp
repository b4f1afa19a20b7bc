#include "Classes/UI/MainView/Model/SelectivePageMixMediaEntity.h"

#include "Classes/UI/MainView/Model/EntityDescription.h"

KES_REGISTER_ENTITY(SelectivePageMixMediaEntity);

void SelectivePageMixMediaEntity::describe(PropertyVisitor& v) {
  v.text("mid", mid);
  v.text("pic", pic);
  v.text("name", name);
  v.text("mtype", mtype);
  v.number("program_type", program_type);
  v.text("vinf", vinf);
  v.text("tinf", tinf);
}

SelectivePageMixMediaEntity::~SelectivePageMixMediaEntity() { deallocAllProperty<SelectivePageMixMediaEntity, EntityBase>(); }

std::string SelectivePageMixMediaEntity::description() const { return EntityDescription::of(*this); }
