// What a play manager asks of its player view.
#pragma once

#include <memory>
#include <string>

class PlayData;
class PlayManagerDelegate;
class PlayerBarController;

// Registration does not retain the manager, so removeManager has to come before the registered
// manager is destroyed; otherwise the view is left with a dangling pointer.
class PlayerDelegate {
 public:
  virtual ~PlayerDelegate() = default;
  virtual void registerManager(PlayManagerDelegate* manager) = 0;   // not retained
  virtual void removeManager() = 0;
  // The data comes by shared pointer, so an implementation may hold it beyond the call.
  virtual void startPlay(std::shared_ptr<PlayData> data) = 0;
  virtual void setPlayerTitle(const std::string& title) = 0;
  virtual void stopCurentPlay() = 0;
  virtual void playFinish() = 0;
  virtual PlayerBarController* getPlayerBarCtl() = 0;
  virtual void forceShowControlBar(bool autoHidden) = 0;
  virtual void fourceShowIndicator(int type) = 0;
  virtual void fourceHiddenIndicator() = 0;
};
