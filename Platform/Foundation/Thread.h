// Thread names and the lock behind singleton creation. A worker thread is a
// std::jthread member of the object that owns it, so it is joined when its
// owner goes; workers never touch views and hand results back with
// RunLoop::main().post().
#pragma once

#include <mutex>
#include <string>

namespace kes {

class Thread {
 public:
  // Names the calling thread (the name shows in debuggers, 15 chars).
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
