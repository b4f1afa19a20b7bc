#include "Platform/Foundation/MainThreadCall.h"

#include <condition_variable>
#include <memory>
#include <mutex>

#include "Platform/Foundation/RunLoop.h"

namespace kes {

namespace {

struct Waiting {
  std::mutex mutex;
  std::condition_variable over;
  bool finished = false;
  bool ran = false;
};

// Owned only by the posted work: it ends, and wakes the worker, when the work
// has run or when the loop dropped it unrun.
struct Ending {
  explicit Ending(std::shared_ptr<Waiting> w) : waiting(std::move(w)) {}
  Ending(const Ending&) = delete;
  Ending& operator=(const Ending&) = delete;
  std::shared_ptr<Waiting> waiting;
  ~Ending() {
    std::lock_guard<std::mutex> hold(waiting->mutex);
    waiting->finished = true;
    waiting->over.notify_all();
  }
};

}  // namespace

bool MainThreadCall::performAndWait(std::function<void()> work) {
  if (RunLoop::isMainThread()) {
    work();
    return true;
  }
  auto waiting = std::make_shared<Waiting>();
  {
    auto ending = std::make_shared<Ending>(waiting);
    RunLoop::main().post([ending = std::move(ending), work = std::move(work)] {
      work();
      std::lock_guard<std::mutex> hold(ending->waiting->mutex);
      ending->waiting->ran = true;
    });
  }
  std::unique_lock<std::mutex> hold(waiting->mutex);
  waiting->over.wait(hold, [&] { return waiting->finished; });
  return waiting->ran;
}

}  // namespace kes
