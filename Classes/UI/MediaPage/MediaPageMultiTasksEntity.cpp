/*
 * Holds a title's tasks as typed records: describe hands a "ksps" list to setKsps, which builds
 * one task from each dictionary in it.
 */
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"

#include "Classes/UI/MainView/Model/EntityDescription.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"

KES_REGISTER_ENTITY(MediaPageMultiTasksEntity);

void MediaPageMultiTasksEntity::describe(PropertyVisitor& v) {
  v.text("uinfo", uinfo);
  v.models("ksps", ksps, nullptr, "MediaPageTaskBaseInfoEntity", [this](const Json& value) { setKsps(value); });
}

void MediaPageMultiTasksEntity::setKsps(const Json& value) {
  // Cleared first, so a new list replaces the old tasks instead of adding to them.
  ksps.clear();
  if (!value.is_array()) return;
  for (const auto& element : value) {
    if (!element.is_object()) continue;
    auto task = std::make_shared<MediaPageTaskBaseInfoEntity>();
    task->loadFromDic(element);
    ksps.push_back(std::move(task));
  }
}

// Gives null past the end, so callers can ask for task 0 of an empty list and need to check the
// result.
std::shared_ptr<MediaPageTaskBaseInfoEntity> MediaPageMultiTasksEntity::taskAt(size_t index) const {
  return index < ksps.size() ? ksps[index] : nullptr;
}

MediaPageMultiTasksEntity::~MediaPageMultiTasksEntity() { deallocAllProperty<MediaPageMultiTasksEntity, EntityBase>(); }

std::string MediaPageMultiTasksEntity::description() const { return EntityDescription::of(*this); }
