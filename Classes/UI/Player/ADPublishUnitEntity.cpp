/*
 * Fills one advert from its reply dictionary and gives its times in a form the player can use.
 * Both monitor lists share one template that rebuilds the list from raw JSON. The numbers stay
 * optional as received, and wholePlayTime and forceTime settle absent or unusable values when
 * asked.
 */
#include "Classes/UI/Player/ADPublishUnitEntity.h"

#include <cmath>

#include "Classes/UI/Player/ADMultiOtherMonitorEntity.h"
#include "Classes/UI/Player/ADOtherMonitorEntity.h"

KES_REGISTER_ENTITY(ADPublishUnitEntity);

namespace {

// Records of the list's kind are kept, dictionaries become records, anything
// else is dropped: the reply is outside input.
template <class T>
void setMonitorList(std::vector<std::shared_ptr<T>>& list, const kes::Json& value) {
  // Emptied first, so a value that is no array leaves an empty list rather than the old one.
  list.clear();
  if (!value.is_array()) return;
  for (const auto& element : value) {
    if (!element.is_object()) continue;
    auto record = std::make_shared<T>();
    record->loadFromDic(element);
    list.push_back(std::move(record));
  }
}

}  // namespace

// The third argument is the reply's own key, which often differs from the property name; changing
// one must not change the other.
void ADPublishUnitEntity::describe(PropertyVisitor& v) {
  v.text("materialUrl", materialUrl, "material");
  v.text("materialFormat", materialFormat, "format");
  v.number("playTime", playTime, "time");
  v.text("webPageLink", webPageLink, "link");
  v.number("innerWebForceTime", innerWebForceTime, "innerweb_force_time");
  v.text("ourMonitorUrl", ourMonitorUrl, "monitor");
  v.models("otherMonitorLists", otherMonitorLists, "other_monitors", "ADOtherMonitorEntity",
           [this](const Json& value) { setMonitorList(otherMonitorLists, value); });
  v.models("otherMultiMonitorLists", otherMultiMonitorLists, "other_monitors_multi", "ADMultiOtherMonitorEntity",
           [this](const Json& value) { setMonitorList(otherMultiMonitorLists, value); });
}

// Cuts off the fraction, so 15.9 gives 15. Absent, not finite or beyond 1e9 either way gives 0,
// which also keeps the cast within int's range. A negative value within the limit stays negative.
int ADPublishUnitEntity::wholePlayTime() const {
  if (!playTime || !std::isfinite(*playTime) || std::fabs(*playTime) > 1e9) return 0;
  return static_cast<int>(std::trunc(*playTime));
}

// Only an absent or not finite value falls back to 8; a 0 from the server is returned as 0.
double ADPublishUnitEntity::forceTime() const {
  return innerWebForceTime && std::isfinite(*innerWebForceTime) ? *innerWebForceTime : kDefaultInnerWebForceTime;
}

std::string ADPublishUnitEntity::description() const {
  // Shows an absent number as (null), so it can be told from 0, which prints as 0.000000.
  auto number = [](const std::optional<double>& value) { return value ? std::to_string(*value) : std::string("(null)"); };
  return "{ADPublishUnitEntity: materialUrl:" + materialUrl + "; materialFormat:" + materialFormat +
         "; playTime:" + number(playTime) + "; webPageLink:" + webPageLink +
         "; innerWebForceTime:" + number(innerWebForceTime) + "; ourMonitorUrl:" + ourMonitorUrl +
         "; otherMonitorLists:" + std::to_string(otherMonitorLists.size()) +
         "; otherMultiMonitorLists:" + std::to_string(otherMultiMonitorLists.size()) + "}";
}
