// A worker's call into the main loop that waits for its answer (the
// "perform on the main thread and wait until done" form). On the main thread
// the work runs at once. The worker blocks until the main loop has run the
// work, or has dropped it (a reset loop): the result says which. The main
// loop must not itself be waiting for that worker.
#pragma once

#include <functional>
#include <optional>

namespace kes {

class MainThreadCall {
 public:
  // True when the work ran.
  static bool performAndWait(std::function<void()> work);

  // The work's answer; nullopt when the main loop dropped it.
  template <typename T>
  static std::optional<T> call(const std::function<T()>& work) {
    std::optional<T> answer;
    performAndWait([&] { answer = work(); });
    return answer;
  }
};

}  // namespace kes
