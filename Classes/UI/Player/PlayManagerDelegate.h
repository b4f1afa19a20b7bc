// What the player view asks of its play manager.
#pragma once

#include <optional>
#include <string>

// Every callback has a default body, so a manager overrides only what its source needs: button
// presses do nothing, the hash id is nullopt, the server calls answer false.
class PlayManagerDelegate {
 public:
  virtual ~PlayManagerDelegate() = default;
  virtual void preBtnPress() {}
  virtual void nextBtnPress() {}
  virtual void playComplete() {}
  virtual void playFinish() {}
  virtual void savePlayPos(double seconds) {}
  virtual std::optional<std::string> mediaTaskHashId() { return std::nullopt; }
  virtual std::string mediaId() { return ""; }
  virtual bool startLocalHttpServer() { return false; }
  virtual bool stopLocalHttpServer() { return false; }
};
