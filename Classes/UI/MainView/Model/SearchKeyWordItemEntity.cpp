/*
 * Names the fields of one keyword tip for visitors, extra as raw JSON.
 */
#include "Classes/UI/MainView/Model/SearchKeyWordItemEntity.h"

KES_REGISTER_ENTITY(SearchKeyWordItemEntity);

void SearchKeyWordItemEntity::describe(PropertyVisitor& v) {
  v.text("type", type);
  v.text("key", key);
  v.array("extra", extra);
}
