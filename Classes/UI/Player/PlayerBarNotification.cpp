/*
 * Packs the bar request into a JSON payload and posts it through the default notification center,
 * with no sender object.
 */
#include "Classes/UI/Player/PlayerBarNotification.h"

#include "Platform/Foundation/NotificationCenter.h"

void PlayerBarNotification::post(bool show, std::optional<bool> autoHidden) {
  kes::Json info = {{KSPlayerTabbarShowStatus, show}};
  // The key is left out when no choice was given, so a receiver can tell that from an explicit
  // false.
  if (autoHidden) info[KSPlayerTabbarAutoHidden] = *autoHidden;
  kes::NotificationCenter::defaultCenter().post(KSPlayerShouldChangeTabbarShowStatusNotification, nullptr, info);
}
