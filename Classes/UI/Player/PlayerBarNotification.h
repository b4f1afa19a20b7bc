// "KSPlayerShouldChangeTabbarShowStatusNotification": asks the player view to
// show or hide its title and control bars, and whether the shown bars hide
// themselves after 5 s (absent: only while a movie plays).
#pragma once

#include <optional>

inline constexpr const char* KSPlayerShouldChangeTabbarShowStatusNotification =
    "KSPlayerShouldChangeTabbarShowStatusNotification";
inline constexpr const char* KSPlayerTabbarShowStatus = "KSPlayerTabbarShowStatus";
inline constexpr const char* KSPlayerTabbarAutoHidden = "KSPlayerTabbarAutoHidden";

class PlayerBarNotification {
 public:
  static void post(bool show, std::optional<bool> autoHidden);
};
