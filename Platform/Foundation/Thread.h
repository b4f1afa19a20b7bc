// Worker threads and the lock behind singleton creation. Workers never touch
// views; they hand results back with RunLoop::main().post().
#pragma once

#include <functional>
#include <mutex>
#include <string>

namespace kes {

class Thread {
 public:
  // Starts a detached, named thread (the name shows in debuggers, 15 chars).
  static void detach(const std::string& name, std::function<void()> body);
  static void setCurrentName(const std::string& name);
};

// One recursive lock per class, for code that creates or swaps a shared
// instance under "a lock on the class".
template <typename T>
std::recursive_mutex& classLock() {
  static std::recursive_mutex lock;
  return lock;
}

}  // namespace kes
