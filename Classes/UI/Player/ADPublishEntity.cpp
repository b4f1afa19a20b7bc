/*
 * Builds a title's ad units from the reply and gives them out by position. The list setter makes
 * one record per dictionary in server order, so positions count kept units, not reply elements.
 */
#include "Classes/UI/Player/ADPublishEntity.h"

KES_REGISTER_ENTITY(ADPublishEntity);

void ADPublishEntity::describe(PropertyVisitor& v) {
  v.text("adPlaceCode", adPlaceCode, "ap");
  v.models("adPublishUnitList", adPublishUnitList, "ad_list", "ADPublishUnitEntity",
           [this](const Json& value) { setAdPublishUnitList(value); });
}

// Kept only when the first element is a dictionary; later elements of
// another kind are dropped rather than made into empty units.
void ADPublishEntity::setAdPublishUnitList(const Json& value) {
  // Cleared before the checks, so a refused list leaves no units from an earlier load.
  adPublishUnitList.clear();
  const Json* first = EntityBase::firstListEntry(value);
  if (!first || !first->is_object()) return;
  for (const auto& element : value) {
    // For a dictionary, 7 and a dictionary, the second dictionary becomes unit 1.
    if (!element.is_object()) continue;
    auto unit = std::make_shared<ADPublishUnitEntity>();
    unit->loadFromDic(element);
    adPublishUnitList.push_back(std::move(unit));
  }
}

std::shared_ptr<ADPublishUnitEntity> ADPublishEntity::unitAt(int index) const {
  // Negative indexes are refused before the conversion to the unsigned size_t.
  if (index < 0 || size_t(index) >= adPublishUnitList.size()) return nullptr;
  return adPublishUnitList[size_t(index)];
}

std::string ADPublishEntity::description() const {
  std::string units;
  for (const auto& unit : this->units()) units += (units.empty() ? "" : ", ") + unit->description();
  return "{ADPublishEntity: adPlaceCode:" + adPlaceCode + "; adPublishUnitList:(" + units + ")}";
}
