/*
 * Carries JSON notices between processes of one user over a Unix socket in a private folder.
 * send() writes a notice, closes its writing half and waits for a short reply; listen() starts a
 * thread whose serve() loop gathers bytes from several senders at once. A whole notice is parsed,
 * posted to the main loop and answered with "ok". All sender state belongs to that thread, and
 * stop() ends it through a pipe.
 */
#include "Platform/Push/PushTransport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/Crypto.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Thread.h"

namespace kes {

namespace {

constexpr int kIoTimeoutMs = 5000;

// A folder only this user can enter: made 0700 when missing; an existing one
// must be a real folder of this user that nobody else may use.
bool privateFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  // lstat() looks at the path itself, so a symbolic link fails the folder test even if it points
  // to a suitable folder.
  if (::lstat(path.c_str(), &st) != 0) return false;
  // The mask 077 picks the group and other bits: mode 0750 leaves 050 and is refused, 0700 leaves
  // 0.
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
    Log::line("push: " + path + " is not a private folder of this user; no push socket");
    return false;
  }
  return true;
}

std::string runtimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // A relative or empty value is ignored; the fallback under /tmp carries the user id so that
  // users do not share a folder.
  if (runtime && runtime[0] == '/') return std::string(runtime) + "/kestrova";
  return "/tmp/kestrova-" + std::to_string(::getuid());
}

bool socketAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // The path needs room for its closing zero, hence >=: with Linux's 108 byte field, 107
  // characters is the longest that fits. The empty path socketPath() gives on failure is refused
  // here too.
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

int connectTo(const std::string& path) {
  sockaddr_un address;
  if (!socketAddress(path, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    // close() may change errno, so the reason connect() failed is put back for the caller.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return -1;
  }
  return fd;
}

void setTimeouts(int fd) {
  timeval limit{kIoTimeoutMs / 1000, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // send() may take just part of the bytes, so the loop goes on from done. MSG_NOSIGNAL turns a
    // closed peer into an error return instead of a SIGPIPE that would end the process.
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Reads to the end of the stream, at most `limit` bytes (one more tells the
// caller the sender went over).
std::optional<std::string> readUpTo(int fd, size_t limit) {
  std::string bytes;
  char buffer[4096];
  // The limit is tested between reads, so the result can pass it by up to one buffer: with 256, at
  // most 256 + 4096 bytes.
  while (bytes.size() <= limit) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

// Milliseconds until the first sender's time is up; -1 (no limit) without senders.
int untilFirstDeadline(const std::vector<PushTransport::Sender>& senders) {
  if (senders.empty()) return -1;
  auto first = senders.front().deadline;
  for (const auto& sender : senders) first = std::min(first, sender.deadline);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(first - std::chrono::steady_clock::now());
  // The cast cuts off fractions, so 1 is added: with 0.4 ms left poll waits 1 ms rather than
  // spinning on 0. A deadline 5 ms past gives -4, raised to 0, since a negative value would mean
  // no limit.
  return static_cast<int>(std::clamp<int64_t>(left.count() + 1, 0, PushTransport::kSenderSeconds * 1000));
}

// The kernel supplies these credentials for the connected peer; they are not something the sender
// writes in its message.
bool peerIsThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

}  // namespace

PushTransport::~PushTransport() { stop(); }

// Sender and listener both derive the path from the documents folder, so they meet only when they
// use the same application home. Sixteen hex digits of the hash keep the name short enough for a
// socket address. Empty when the folder is refused.
std::string PushTransport::socketPath() {
  const std::string folder = runtimeFolder();
  if (!privateFolder(folder)) return {};
  return folder + "/push-" + Crypto::md5Hex(AppFolders::documents()).substr(0, 16) + ".sock";
}

std::optional<Json> PushTransport::parseNotice(const std::string& text, std::string& error) {
  if (text.size() > kMaxNoticeBytes) {
    error = "notice larger than " + std::to_string(kMaxNoticeBytes) + " bytes";
    return std::nullopt;
  }
  bool tooDeep = false;
  Json notice = Json::parse(
      text,
      [&tooDeep](int depth, Json::parse_event_t, Json&) {
        // The flag stays set once raised, so everything parsed afterwards is discarded as well and
        // a deep notice does not build up a deep tree.
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
      },
      /*allow_exceptions=*/false);
  // Tested before the type, because discarded values would otherwise be reported as a notice that
  // is not JSON.
  if (tooDeep) {
    error = "notice nested deeper than " + std::to_string(kMaxDepth);
    return std::nullopt;
  }
  if (!notice.is_object()) {
    error = notice.is_discarded() ? "notice is not JSON" : "notice is not a JSON object";
    return std::nullopt;
  }
  return notice;
}

PushTransport::SendResult PushTransport::send(const Json& notice, std::string& error) {
  const std::string path = socketPath();
  const int fd = connectTo(path);
  if (fd < 0) {
    error = path.empty() ? "no private runtime folder" : "no client listens on " + path;
    return SendResult::NoClient;
  }
  setTimeouts(fd);
  // Closing the writing half marks the end of the notice. Without it the listener would keep
  // waiting for more bytes until the sender's deadline.
  const bool sent = writeAll(fd, notice.dump()) && ::shutdown(fd, SHUT_WR) == 0;
  const auto reply = sent ? readUpTo(fd, 256) : std::nullopt;
  ::close(fd);
  if (reply && reply->starts_with("ok")) return SendResult::Delivered;
  error = reply && !reply->empty() ? *reply : "the client did not answer";
  while (!error.empty() && error.back() == '\n') error.pop_back();
  return SendResult::Refused;
}

bool PushTransport::listen(std::function<void(const Json&)> deliver) {
  if (isListening()) return true;
  const std::string path = socketPath();
  sockaddr_un address;
  if (!socketAddress(path, address)) return false;
  // A successful connection means a live listener owns the path. Otherwise a leftover socket file
  // has to go first, because bind() fails on a path that exists.
  if (const int other = connectTo(path); other >= 0) {
    ::close(other);
    Log::line("push: another client listens on " + path);
    return false;
  }
  ::unlink(path.c_str());   // left by a client that did not stop
  // Non-blocking: the listener takes every waiting sender at once and then goes back to poll.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  // The order matters: the mode is tightened before listen() lets anyone connect, and the pipe
  // comes last so that an earlier failure leaves no pipe to close.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::chmod(path.c_str(), 0600) != 0 ||
      ::listen(fd, static_cast<int>(kMaxSenders)) != 0 || ::pipe2(wakeFds_, O_CLOEXEC) != 0) {
    Log::line("push: cannot listen on " + path + ": " + std::strerror(errno));
    ::close(fd);
    return false;
  }
  listenFd_ = fd;
  path_ = path;
  deliver_ = std::move(deliver);
  // Started last: serve() reads listenFd_, wakeFds_ and deliver_ without a lock, so they must be
  // set before the thread exists.
  thread_ = std::thread([this] { serve(); });
  return true;
}

void PushTransport::stop() {
  if (!isListening()) return;
  if (::write(wakeFds_[1], "x", 1) < 0) Log::line("push: cannot wake the listener");
  // The thread must have ended before the descriptors are closed, since it may still be polling or
  // reading them.
  if (thread_.joinable()) thread_.join();
  ::close(listenFd_);
  ::close(wakeFds_[0]);
  ::close(wakeFds_[1]);
  listenFd_ = wakeFds_[0] = wakeFds_[1] = -1;
  ::unlink(path_.c_str());
}

void PushTransport::serve() {
  Thread::setCurrentName("push listener");
  std::vector<Sender> senders;
  for (;;) {
    // Slot 0 is the listener, slot 1 the wake pipe, and sender i sits in slot i + 2. The list is
    // rebuilt each turn because senders come and go.
    std::vector<pollfd> fds = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
    for (const auto& sender : senders) fds.push_back({sender.fd, POLLIN, 0});
    // An interrupted poll carries on with all revents still zero, so that turn just checks
    // deadlines.
    if (::poll(fds.data(), fds.size(), untilFirstDeadline(senders)) < 0 && errno != EINTR) break;
    if (fds[1].revents) break;
    for (size_t i = 0; i < senders.size(); ++i) {
      if (fds[i + 2].revents) readFrom(senders[i]);
    }
    const auto now = std::chrono::steady_clock::now();
    // Runs after the reads, so a notice completed in this turn is accepted even if its deadline
    // has just passed.
    for (auto& sender : senders) {
      if (!sender.done && now >= sender.deadline) finish(sender, "error: the notice did not arrive in time\n");
      if (sender.done) ::close(sender.fd);
    }
    std::erase_if(senders, [](const Sender& sender) { return sender.done; });
    // New senders join last: they have no slot in this turn's fds, and adding or evicting earlier
    // would break the i + 2 pairing.
    if (fds[0].revents & POLLIN) acceptSenders(senders);
  }
  for (const auto& sender : senders) ::close(sender.fd);
}

void PushTransport::acceptSenders(std::vector<Sender>& senders) {
  for (;;) {
    // Takes connections until none is waiting. The non-blocking flag is given again because
    // accepted sockets do not inherit it on Linux.
    const int connection = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (connection < 0) return;
    if (!peerIsThisUser(connection)) {
      Log::line("push: refused a sender of another user");
      ::close(connection);
      continue;
    }
    if (senders.size() >= kMaxSenders) {
      // The oldest has waited longest without a whole notice: it gives way.
      finish(senders.front(), "error: too many senders at once\n");
      ::close(senders.front().fd);
      // Senders are appended on arrival and erasing keeps their order, so the front is the oldest.
      // It is closed and removed here at once, so serve() does not close it again.
      senders.erase(senders.begin());
    }
    // The deadline is fixed on arrival; sending a few bytes now and then does not extend it.
    senders.push_back({connection, {}, std::chrono::steady_clock::now() + std::chrono::seconds(kSenderSeconds)});
  }
}

// Reads until the socket has nothing more for now, keeping the bytes for the next turn. End of
// stream means the notice is whole; an empty one then fails as not JSON.
void PushTransport::readFrom(Sender& sender) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::recv(sender.fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n < 0) return finish(sender, "error: cannot read the notice\n");
    if (n == 0) return answer(sender);
    sender.bytes.append(buffer, static_cast<size_t>(n));
    // One byte over the limit is enough to refuse it.
    if (sender.bytes.size() > kMaxNoticeBytes) return answer(sender);
  }
}

void PushTransport::answer(Sender& sender) {
  std::string error;
  auto notice = parseNotice(sender.bytes, error);
  if (!notice) return finish(sender, "error: " + error + "\n");
  // The task owns copies of the callback and the notice, so it can run after the sender is gone or
  // the transport has stopped. The "ok" therefore means the notice was queued, not that the
  // application has handled it.
  RunLoop::main().post([deliver = deliver_, notice = std::move(*notice)] { deliver(notice); });
  finish(sender, "ok\n");
}

// Replies and marks the sender done but leaves its socket open; the caller's side, serve() or
// acceptSenders(), closes it. A reply that cannot be written is ignored, as the sender is dropped
// either way.
void PushTransport::finish(Sender& sender, const std::string& reply) {
  // The reply is a few bytes: the socket's buffer takes it without waiting.
  writeAll(sender.fd, reply);
  sender.done = true;
}

}  // namespace kes
