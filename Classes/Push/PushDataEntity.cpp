/*
 * Loads the fields through the base class, then records which keys carry a value.
 */
#include "Classes/Push/PushDataEntity.h"

KES_REGISTER_ENTITY(PushDataEntity);

EntityBase& PushDataEntity::loadFromDic(const Json& value) {
  EntityBase::loadFromDic(value);
  // A list is judged by its first element; an empty one holds no key.
  const Json& object = value.is_array() && !value.empty() ? value[0] : value;
  auto held = [&object](const char* key) {
    return object.is_object() && object.contains(key) && !object[key].is_null();
  };
  hasMid = held("mid");
  hasPurl = held("purl");
  hasMpurl = held("mpurl");
  return *this;
}
