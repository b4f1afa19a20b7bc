// Thread names. A worker thread is a std::jthread member of the object that
// owns it, so it is joined when its owner goes; workers never touch views and
// hand results back with RunLoop::main().post().
#pragma once

#include <string>

namespace kes {

class Thread {
 public:
  // Names the calling thread (the name shows in debuggers, 15 chars).
  static void setCurrentName(const std::string& name);
};

}  // namespace kes
