#include "Classes/UI/MainView/Model/SelectivePageMixMediaEntity.h"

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
