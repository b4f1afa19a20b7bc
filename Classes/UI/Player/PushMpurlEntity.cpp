/*
 * Loads the play list reply in two steps: the base class's load first, then the three client texts
 * from the nested "client" object, replacing what that load left in them.
 */
#include "Classes/UI/Player/PushMpurlEntity.h"

#include "Platform/Foundation/JsonValue.h"

KES_REGISTER_ENTITY(PushMpurlEntity);

EntityBase& PushMpurlEntity::loadFromDic(const Json& value) {
  EntityBase::loadFromDic(value);
  const Json client = kes::JsonValue::object(value, "client");
  clientIP = kes::JsonValue::text(client, "ip");
  clientSP = kes::JsonValue::text(client, "sp");
  clientLoc = kes::JsonValue::text(client, "loc");
  return *this;
}
