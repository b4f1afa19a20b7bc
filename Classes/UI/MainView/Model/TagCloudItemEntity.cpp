/*
 * Binds the "mid" and "key" texts of a record to the fields.
 */
#include "Classes/UI/MainView/Model/TagCloudItemEntity.h"

KES_REGISTER_ENTITY(TagCloudItemEntity);

void TagCloudItemEntity::describe(PropertyVisitor& v) {
  v.text("mid", mid);
  v.text("key", key);
}
