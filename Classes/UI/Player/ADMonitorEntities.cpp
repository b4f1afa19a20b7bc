/*
 * Registers both outside monitor records and reads a report point as a whole second: 5.9 gives 5.
 */
#include <cmath>

#include "Classes/UI/Player/ADMultiOtherMonitorEntity.h"
#include "Classes/UI/Player/ADOtherMonitorEntity.h"

KES_REGISTER_ENTITY(ADOtherMonitorEntity);
KES_REGISTER_ENTITY(ADMultiOtherMonitorEntity);

std::optional<int> ADMultiOtherMonitorEntity::wholePoint() const {
  // The limit is tested before the cast, because a double beyond int's range has no defined
  // conversion.
  if (!reportPoint || !std::isfinite(*reportPoint) || std::fabs(*reportPoint) > 1e9) return std::nullopt;
  return static_cast<int>(std::trunc(*reportPoint));
}
