/*
 * Binds both text fields to their names for the property visitor.
 */
#include "Classes/UI/Player/PopAppEntity.h"

KES_REGISTER_ENTITY(PopAppEntity);

void PopAppEntity::describe(PropertyVisitor& v) {
  v.text("flag", flag);
  v.text("url", url);
}
