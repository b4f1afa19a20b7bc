/*
 * Answers the ad switches from optional numbers, taking absent or not finite ones as off.
 */
#include "Classes/UI/Player/ADRedirectConfigEntity.h"

#include <cmath>

KES_REGISTER_ENTITY(ADRedirectConfigEntity);

// 1.9 counts as on, 2 and 0.9 as off.
bool ADRedirectConfigEntity::fpSwitchOn() const {
  return fp_switch && std::isfinite(*fp_switch) && std::trunc(*fp_switch) == 1.0;
}

// Any finite value but 0 is on, 0.5 included.
bool ADRedirectConfigEntity::chainBroadcastOn() const {
  return chain_broadcast_fp && std::isfinite(*chain_broadcast_fp) && *chain_broadcast_fp != 0.0;
}

double ADRedirectConfigEntity::forceTime() const {
  return fp_force_time && std::isfinite(*fp_force_time) ? *fp_force_time : 0.0;
}
