// Serves a GLib main context from our main run loop, so the web engine and
// its toolkit, which live on GLib, get their sockets and timers handled
// without a loop of their own and without ever blocking ours. A watcher
// thread, owned and joined here, only polls the context's descriptors (and
// its next timer, on the real clock) and then posts one turn to the main
// loop; the turn checks and dispatches what is ready and prepares the next
// poll on the main thread, which owns the context. Made, kicked and
// destroyed on the main thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <glib.h>

namespace kes {

class GLibPump {
 public:
  // The longest the watcher polls before it lets the context look again.
  static constexpr int kLongestPollMs = 250;

  using Post = std::function<void(std::function<void()>)>;
  // post() hands a turn to the main loop (from the watcher thread).
  explicit GLibPump(Post post);
  ~GLibPump();
  GLibPump(const GLibPump&) = delete;
  GLibPump& operator=(const GLibPump&) = delete;

  // Sources our own calls attach from the owning thread do not wake the
  // poll: the caller kicks after handing the engine work.
  void kick();

 private:
  void turn();
  void prepare();
  void watch();
  void wakeWatcher();
  void postTurn();

  Post post_;
  GMainContext* context_;
  std::vector<GPollFD> fds_;   // the watcher's while armed_, the main thread's otherwise
  int priority_ = 0;
  int timeoutMs_ = 0;
  bool armed_ = false;
  bool stopping_ = false;
  bool turnPosted_ = false;
  int wakeFd_ = -1;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::shared_ptr<int> alive_;   // posted turns run only while the pump lives
  std::thread watcher_;
};

}  // namespace kes
