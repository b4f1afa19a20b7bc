// The program's output volume, 0 to 1, shared by every movie player: setting
// it sets each player's volume; a change made outside the program (a player's
// own volume changed through libmpv, or the system mixer's level for our
// audio stream) becomes the new level too. Every change is announced by
// SystemVolumeDidChangeNotification (no object) with the level under
// SystemVolumeNotificationParameter: on a later turn of the main loop for
// setVolume(), at once for an outside change. Main thread only.
#pragma once

#include <functional>
#include <map>

namespace kes {

inline constexpr const char* SystemVolumeDidChangeNotification = "AVSystemController_SystemVolumeDidChangeNotification";
inline constexpr const char* SystemVolumeNotificationParameter = "AVSystemController_AudioVolumeNotificationParameter";

class SystemVolume {
 public:
  static SystemVolume& shared();

  double volume() const { return level_; }
  // Clamped to 0..1; nothing happens (and nothing is posted) when it is the
  // level already.
  void setVolume(double level);

  // For the players: apply is called with each new level; the token names the
  // player when it reports an outside change, so its own level is not set back.
  using Apply = std::function<void(double level)>;
  int addListener(Apply apply);
  void removeListener(int token);
  void noteOutsideChange(double level, int fromToken);

  void resetForTesting(double level = 1.0);

 private:
  bool store(double level, int exceptToken);
  static void announce(double level);

  double level_ = 1.0;
  int nextToken_ = 1;
  std::map<int, Apply> listeners_;
};

}  // namespace kes
