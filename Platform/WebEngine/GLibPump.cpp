/*
 * Splits one iteration of a GLib main context between two threads. On the main thread prepare()
 * fills fds_ and sets armed_; the watcher polls a copy, stores the results, clears armed_ and
 * posts a turn, which dispatches and prepares again. The armed_ flag, guarded by mutex_, thus
 * decides which thread may use fds_.
 */
#include "Platform/WebEngine/GLibPump.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>


namespace kes {

GLibPump::GLibPump(Post post)
    : post_(std::move(post)), context_(g_main_context_default()), alive_(std::make_shared<int>(0)) {
  // GLib wants the calling thread to own the context for prepare, query, check and dispatch, so it
  // is held for the pump's whole life.
  g_main_context_acquire(context_);
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  prepare();
  watcher_ = std::thread([this] { watch(); });
}

GLibPump::~GLibPump() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  // The watcher may be in either of two waits: the notify ends the one on ready_, the write ends
  // the poll.
  ready_.notify_all();
  wakeWatcher();
  watcher_.join();
  // Only now: the watcher copies it when it posts a turn. Turns already
  // posted run on this thread, after this destructor, and find it gone.
  alive_.reset();
  if (wakeFd_ >= 0) ::close(wakeFd_);
  g_main_context_release(context_);
}

void GLibPump::kick() {
  bool idle = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    idle = !armed_ && !turnPosted_;
  }
  // A turn that was dropped (a reset of the run loop) would leave the
  // watcher waiting for a poll that is never armed.
  if (idle) postTurn();
  wakeWatcher();
}

void GLibPump::wakeWatcher() {
  if (wakeFd_ < 0) return;
  const uint64_t one = 1;
  ssize_t written = ::write(wakeFd_, &one, sizeof one);
  (void)written;
}

void GLibPump::postTurn() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    turnPosted_ = true;
  }
  std::weak_ptr<int> alive = alive_;
  post_([this, alive] {
    if (alive.lock()) turn();
  });
}

void GLibPump::turn() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    turnPosted_ = false;
    if (armed_ || stopping_) return;   // the watcher still polls
  }
  if (g_main_context_check(context_, priority_, fds_.data(), int(fds_.size()))) g_main_context_dispatch(context_);
  prepare();
}

void GLibPump::prepare() {
  gint priority = 0;
  const bool due = g_main_context_prepare(context_, &priority);
  gint timeout = -1;
  int count = g_main_context_query(context_, priority, &timeout, fds_.data(), int(fds_.size()));
  // The query returns the number needed even when the array is too small: with room for 3 and 5
  // descriptors, it grows to 5 and asks again.
  while (count > int(fds_.size())) {
    fds_.resize(size_t(count));
    count = g_main_context_query(context_, priority, &timeout, fds_.data(), int(fds_.size()));
  }
  fds_.resize(size_t(count));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    priority_ = priority;
    // A source that is already due makes the poll return at once; -1 means no timer, and watch()
    // turns that into kLongestPollMs.
    timeoutMs_ = due ? 0 : timeout;
    armed_ = true;
  }
  ready_.notify_one();
}

void GLibPump::watch() {
  std::vector<pollfd> polled;
  while (true) {
    int timeout = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [this] { return armed_ || stopping_; });
      if (stopping_) return;
      polled.clear();
      for (const GPollFD& fd : fds_) polled.push_back({fd.fd, short(fd.events), 0});
      timeout = timeoutMs_;
    }
    // Added last, so that the indexes before it match fds_ when the results are copied back.
    polled.push_back({wakeFd_, POLLIN, 0});
    if (timeout < 0 || timeout > kLongestPollMs) timeout = kLongestPollMs;
    ::poll(polled.data(), polled.size(), timeout);
    if (polled.back().revents & POLLIN) {
      uint64_t count = 0;
      // Reading sets the counter back to zero; left unread, it would end every later poll
      // immediately.
      ssize_t got = ::read(wakeFd_, &count, sizeof count);
      (void)got;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return;
      for (size_t i = 0; i + 1 < polled.size() && i < fds_.size(); ++i) fds_[i].revents = gushort(polled[i].revents);
      armed_ = false;
    }
    postTurn();
  }
}

}  // namespace kes
