/*
 * Ties the keys "name" and "url" to the entry's fields.
 */
#include "Classes/UI/Player/KspContentEntity.h"

KES_REGISTER_ENTITY(KspContentEntity);

void KspContentEntity::describe(PropertyVisitor& v) {
  v.text("name", name);
  v.text("url", url);
}
