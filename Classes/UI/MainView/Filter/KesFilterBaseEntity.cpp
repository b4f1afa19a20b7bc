/*
 * Logs the class name with the given JSON and changes nothing.
 */
#include "Classes/UI/MainView/Filter/KesFilterBaseEntity.h"

#include "Platform/Foundation/Log.h"

void KesFilterBaseEntity::testMapping(const Json& value) const {
  kes::Log::format("\nClass : %s\n%s", className().c_str(), value.dump().c_str());
}
