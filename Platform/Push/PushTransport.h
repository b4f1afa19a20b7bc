// How notices reach the client on this machine: a running client listens on
// a Unix socket in the user's runtime folder, one socket per application home
// (so clients with different homes never meet), and `kestrova --push FILE`
// hands a notice to it. The folder is the user's alone (0700, checked before
// use), the socket is 0600, and a peer of another user is refused.
//
// A notice travels as the JSON text of one object, at most kMaxNoticeBytes,
// nested at most kMaxDepth deep; the listener answers "ok" or "error: ...".
// Senders are served side by side, up to kMaxSenders at once (a new one
// pushes out the oldest), each given kSenderSeconds for its whole notice, so
// a sender that stays silent never holds up another.
//
// Ownership: the listener's thread belongs to its PushTransport, which joins
// it in stop() (and its destructor). Delivered notices go to the handler on
// the main run loop. send() blocks the caller briefly; any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Foundation/JsonValue.h"

namespace kes {

class PushTransport {
 public:
  static constexpr size_t kMaxNoticeBytes = 64 * 1024;
  static constexpr int kMaxDepth = 32;
  static constexpr size_t kMaxSenders = 16;
  static constexpr int kSenderSeconds = 5;

  // One connected sender: what it has sent so far and when its time is up.
  struct Sender {
    int fd = -1;
    std::string bytes;
    std::chrono::steady_clock::time_point deadline;
    bool done = false;
  };

  PushTransport() = default;
  ~PushTransport();
  PushTransport(const PushTransport&) = delete;
  PushTransport& operator=(const PushTransport&) = delete;

  // The socket of the current application home; empty when no private
  // runtime folder can be had.
  static std::string socketPath();

  // A notice's text as an object, or nullopt with the reason in error.
  static std::optional<Json> parseNotice(const std::string& text, std::string& error);

  enum class SendResult { Delivered, NoClient, Refused };
  // Hands the notice to the client listening for this home.
  static SendResult send(const Json& notice, std::string& error);

  // Listens for this home; false when the socket cannot be had (another
  // client listens already, or there is no private folder).
  bool listen(std::function<void(const Json& notice)> deliver);
  void stop();
  bool isListening() const { return listenFd_ >= 0; }
  const std::string& path() const { return path_; }

 private:
  void serve();
  void acceptSenders(std::vector<Sender>& senders);
  void readFrom(Sender& sender);
  void answer(Sender& sender);   // the whole notice is in: delivers it, or says why not
  static void finish(Sender& sender, const std::string& reply);

  std::function<void(const Json&)> deliver_;
  std::string path_;
  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace kes
