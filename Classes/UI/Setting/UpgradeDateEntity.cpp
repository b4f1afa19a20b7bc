/*
 * Saves one date to a file as a keyed archive and reads it back. Reading gives either a whole
 * record or nullopt, so a caller has one kind of failure to handle.
 */
#include "Classes/UI/Setting/UpgradeDateEntity.h"

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/KeyedArchive.h"

KES_REGISTER_ENTITY(UpgradeDateEntity);

// One routine serves both directions: seconds starts from the field, and whatever the visitor
// leaves in it is stored back.
void UpgradeDateEntity::describe(PropertyVisitor& v) {
  double seconds = kes::Date::secondsSince1970(remindDate);
  v.scalar("remindDate", seconds);
  remindDate = kes::Date::fromSecondsSince1970(seconds);
}

std::optional<UpgradeDateEntity> UpgradeDateEntity::readFrom(const std::string& path) {
  if (!kes::FileManager::exists(path)) return std::nullopt;
  auto archived = kes::KeyedArchive::readFile(path);
  if (!archived) return std::nullopt;
  auto record = std::dynamic_pointer_cast<UpgradeDateEntity>(EntityBase::unarchive(*archived));
  if (!record) return std::nullopt;
  return *record;
}

bool UpgradeDateEntity::writeTo(const std::string& path) const {
  kes::Json archived = archive();
  return !archived.is_null() && kes::KeyedArchive::writeFile(path, archived);
}
