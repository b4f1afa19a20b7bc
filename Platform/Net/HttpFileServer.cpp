#include "Platform/Net/HttpFileServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <random>
#include <thread>

#include "Platform/Foundation/Log.h"
#include "Platform/Net/ByteRange.h"
#include "Platform/Net/HttpAnswer.h"
#include "Platform/Net/HttpRequestHead.h"
#include "Platform/Net/MimeType.h"

namespace kes {
namespace {

using Clock = std::chrono::steady_clock;

// Lexically: "/a/./b" is "a/b"; any ".." is refused rather than folded.
std::optional<std::string> relativePath(const std::string& requestPath) {
  if (requestPath.empty() || requestPath.front() != '/') return std::nullopt;
  std::string out;
  size_t at = 1;
  while (at <= requestPath.size()) {
    size_t slash = requestPath.find('/', at);
    if (slash == std::string::npos) slash = requestPath.size();
    std::string part = requestPath.substr(at, slash - at);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") out += (out.empty() ? "" : "/") + part;
    at = slash + 1;
  }
  return out;
}

std::optional<std::string> realPath(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return std::nullopt;
  std::string out(resolved);
  std::free(resolved);
  return out;
}

std::string randomBoundary() {
  std::random_device device;
  std::uniform_int_distribution<int> hex(0, 15);
  std::string boundary = "kes_byteranges_";
  for (int i = 0; i < 24; ++i) boundary += "0123456789abcdef"[hex(device)];
  return boundary;
}

const char* reasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 416: return "Range Not Satisfiable";
    case 431: return "Request Header Fields Too Large";
    default: return "Internal Server Error";
  }
}

// Parts up to this size are read and sent with their headers in one send
// (one packet for a playlist); larger ones go by sendfile.
constexpr uint64_t kBufferedBytes = 32 * 1024;

// Sockets other than connections: the listener, the epoll and wake-up
// descriptors of each thread, files being sent, the rest of the process.
constexpr rlim_t kReservedFiles = 256;
constexpr rlim_t kWantedFiles = 65536;
constexpr rlim_t kMostConnections = 16384;
// Connections taken above the limit while every connection is busy, before
// a newcomer is turned away.
constexpr unsigned kConnectionRoom = 8;
constexpr int kEventsPerWait = 64;
constexpr size_t kReadBytes = 16 * 1024;

// The process may hold more connections than its default open-file limit:
// the soft limit goes up to the hard one (at most kWantedFiles).
unsigned connectionLimitAfterRaisingFiles() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max && files.rlim_cur < kWantedFiles) {
    rlimit raised = files;
    raised.rlim_cur = std::min<rlim_t>(files.rlim_max, kWantedFiles);
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) files = raised;
  }
  rlim_t usable = files.rlim_cur > 2 * kReservedFiles ? files.rlim_cur - kReservedFiles : files.rlim_cur / 2;
  return static_cast<unsigned>(std::min(usable, kMostConnections));
}

// When a connection was last active, for making room at the limit.
uint64_t activityNow() { return static_cast<uint64_t>(Clock::now().time_since_epoch().count()); }

constexpr const char* kClosing = "Connection: close\r\n";

// The status line and the headers every answer has; shared holds the lines
// every answer of the request has (the date, the connection's fate). The
// caller adds its own and the empty line.
std::string headOf(int status, const std::string& shared, const std::string& type, uint64_t length) {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\n";
  head += shared;
  head += "Content-Type: " + type + "\r\n";
  head += "Content-Length: " + std::to_string(length) + "\r\n";
  return head;
}

HttpAnswer textAnswer(int status, const std::string& shared, const std::string& extraHeaders = {}) {
  const std::string body = reasonOf(status);
  HttpAnswer answer;
  answer.addText(headOf(status, shared, "text/plain", body.size()) + extraHeaders + "\r\n" + body);
  return answer;
}

// An answer after which the connection closes.
HttpAnswer closingAnswer(int status, const std::string& date) {
  HttpAnswer answer = textAnswer(status, date + kClosing);
  answer.setClosesConnection(true);
  return answer;
}

// The marks an epoll event carries for the two descriptors that are not
// connections.
char listenerMark;
char wakeMark;
char inboxMark;

}  // namespace

// The document root, opened once: a directory descriptor that files are
// opened below, and its real path for the checked walk.
struct HttpFileServer::Root {
  std::string given;
  std::string real;
  int fd = -1;

  explicit Root(std::string path) : given(std::move(path)) {
    if (given.empty()) return;
    fd = ::open(given.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (auto resolved = realPath(given)) real = *resolved;
  }
  ~Root() {
    if (fd >= 0) close(fd);
  }
  Root(const Root&) = delete;
  Root& operator=(const Root&) = delete;

  // A descriptor of the regular or other file at the relative path below the
  // root, or -1. The kernel refuses every step out of the root (by "..", by a
  // link, through /proc); a link it refuses only for being absolute is
  // resolved by the checked walk.
  int openBelow(const std::string& relative) const {
    if (fd < 0 || relative.empty()) return -1;
    open_how how{};
    how.flags = O_RDONLY | O_CLOEXEC | O_NOCTTY;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    long opened = syscall(SYS_openat2, fd, relative.c_str(), &how, sizeof how);
    if (opened >= 0) return static_cast<int>(opened);
    if (errno != EXDEV && errno != ENOSYS) return -1;
    auto path = HttpFileServer::resolve(real, "/" + relative);
    return path ? ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY) : -1;
  }
};

// An open connection, as far as making room for a new one goes: busy while
// a request is being answered; otherwise idle since its last activity (its
// start or its last answer).
struct HttpFileServer::Tracked {
  int fd = -1;
  std::atomic<bool> busy{false};
  std::atomic<uint64_t> lastActive{0};
  bool closing = false;   // shut down for a newcomer, not yet gone
  std::list<Tracked>::iterator self;
};

// A connection as its thread serves it: bytes received and not yet
// answered, and the answer on its way out.
struct HttpFileServer::Connection {
  int fd = -1;
  Tracked* tracked = nullptr;
  std::string received;
  std::optional<HttpAnswer> answer;
  bool waitingToWrite = false;   // watched for room to send, not for requests
  Clock::time_point lastActivity;
  std::list<Connection>::iterator self;   // in its thread's list
};

// One server thread: its epoll set, its connections (least recently active
// first, for the idle time-out) and the root it last used.
struct HttpFileServer::Worker {
  HttpFileServer& server;
  int epoll = -1;
  int spare = -1;   // given up to take a connection when no descriptor is left
  std::list<Connection> connections;
  std::atomic<size_t> load{0};   // connections held, read by the threads that hand new ones out
  int inboxWake = -1;            // an eventfd written when connections are handed to this thread
  std::mutex inboxMutex;         // guards inbox between the handing and this thread
  std::vector<std::pair<int, Tracked*>> inbox;
  std::shared_ptr<const Root> root;
  uint64_t rootSeen = 0;
  time_t dateSecond = -1;
  std::string dateLine;
  char readBuffer[kReadBytes];
  std::jthread thread;

  explicit Worker(HttpFileServer& owner) : server(owner) {}
  ~Worker() {
    if (epoll >= 0) close(epoll);
    if (spare >= 0) close(spare);
    if (inboxWake >= 0) close(inboxWake);
    for (auto [fd, tracked] : inbox) {   // handed over as the server stopped
      server.connectionClosed(tracked);
      close(fd);
    }
  }

  bool watch(int fd, uint32_t events, void* mark) {
    epoll_event event{};
    event.events = events;
    event.data.ptr = mark;
    return epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event) == 0;
  }

  void run() {
    epoll_event events[kEventsPerWait];
    for (;;) {
      const int count = epoll_wait(epoll, events, kEventsPerWait, msUntilFirstTimeOut());
      if (count < 0 && errno != EINTR) break;
      const Clock::time_point now = Clock::now();
      bool stopping = false;
      for (int i = 0; i < count; ++i) {
        void* mark = events[i].data.ptr;
        if (mark == &wakeMark) stopping = true;
        else if (mark == &listenerMark) acceptOne(now);
        else if (mark == &inboxMark) adoptHanded(now);
        else serve(*static_cast<Connection*>(mark), events[i].events, now);
      }
      if (stopping) break;
      dropIdle(now);
    }
    while (!connections.empty()) drop(connections.front());
  }

  int msUntilFirstTimeOut() const {
    if (connections.empty()) return -1;
    const auto due = connections.front().lastActivity + std::chrono::seconds(kIdleTimeoutSeconds);
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000LL * kIdleTimeoutSeconds));
  }

  void dropIdle(Clock::time_point now) {
    const auto longest = std::chrono::seconds(kIdleTimeoutSeconds);
    while (!connections.empty() && now - connections.front().lastActivity >= longest) drop(connections.front());
  }

  // One connection per wake-up: the listener is shared, and the threads
  // that wait take the next ones.
  void acceptOne(Clock::time_point now) {
    auto [fd, tracked] = server.acceptConnection(spare);
    if (fd < 0) return;
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    Worker& target = server.leastLoadedWorker(*this);
    if (&target == this) adopt(fd, tracked, now);
    else target.hand(fd, tracked);
  }

  // The threads wake one at a time for new connections, so whichever wakes
  // first would take a burst of them: each goes to the thread holding the
  // fewest instead.
  void hand(int fd, Tracked* tracked) {
    ++load;
    {
      std::lock_guard<std::mutex> lock(inboxMutex);
      inbox.emplace_back(fd, tracked);
    }
    const uint64_t one = 1;
    if (write(inboxWake, &one, sizeof one) < 0) Log::line("HttpFileServer: a connection could not be handed over");
  }

  void adoptHanded(Clock::time_point now) {
    uint64_t count = 0;
    if (read(inboxWake, &count, sizeof count) < 0 && errno != EAGAIN) return;
    std::vector<std::pair<int, Tracked*>> handed;
    {
      std::lock_guard<std::mutex> lock(inboxMutex);
      handed.swap(inbox);
    }
    for (auto [fd, tracked] : handed) {
      --load;   // counted again as adopted
      adopt(fd, tracked, now);
    }
  }

  void adopt(int fd, Tracked* tracked, Clock::time_point now) {
    ++load;
    Connection& connection = connections.emplace_back();
    connection.self = std::prev(connections.end());
    connection.fd = fd;
    connection.tracked = tracked;
    connection.lastActivity = now;
    if (!watch(fd, EPOLLIN, &connection)) drop(connection);
  }

  void serve(Connection& connection, uint32_t events, Clock::time_point now) {
    connection.lastActivity = now;
    moveToBack(connection);
    if (connection.answer) {
      if (events & (EPOLLERR | EPOLLHUP)) drop(connection);
      else sendAnswer(connection);
      return;
    }
    receive(connection);
  }

  void moveToBack(Connection& connection) {
    connections.splice(connections.end(), connections, connection.self);
  }

  void receive(Connection& connection) {
    const ssize_t got = recv(connection.fd, readBuffer, sizeof readBuffer, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (got <= 0) {
      drop(connection);   // the peer went, or the socket was shut for a newcomer
      return;
    }
    connection.received.append(readBuffer, static_cast<size_t>(got));
    answerReceived(connection);
  }

  // Answers the requests received in full, one at a time, in order.
  void answerReceived(Connection& connection) {
    while (!connection.answer) {
      const size_t length = HttpRequestHead::length(connection.received);
      if (length == 0 || length > HttpRequestHead::kMaxBytes) {
        const bool stillComing = length == 0 && connection.received.size() <= HttpRequestHead::kMaxBytes;
        if (stillComing) return;
        connection.answer = closingAnswer(431, date());
        connection.received.clear();
      } else {
        connection.tracked->busy = true;
        const std::string_view head = std::string_view(connection.received).substr(0, length);
        connection.answer = server.answerFor(HttpRequestHead::parse(head), *this);
        connection.received.erase(0, length);
      }
      if (!sendAnswer(connection)) return;
    }
  }

  // False when the connection is gone or must wait for room to send.
  bool sendAnswer(Connection& connection) {
    switch (connection.answer->sendTo(connection.fd)) {
      case HttpAnswer::Progress::Failed:
        drop(connection);
        return false;
      case HttpAnswer::Progress::Blocked:
        waitFor(connection, true);
        return false;
      case HttpAnswer::Progress::Done:
        break;
    }
    if (connection.answer->closesConnection()) {
      drop(connection);
      return false;
    }
    connection.answer.reset();
    connection.tracked->lastActive = activityNow();
    connection.tracked->busy = false;
    if (connection.waitingToWrite) {
      waitFor(connection, false);
      answerReceived(connection);   // a request sent while this answer was on its way
      return false;
    }
    return true;
  }

  void waitFor(Connection& connection, bool toWrite) {
    if (connection.waitingToWrite == toWrite) return;
    connection.waitingToWrite = toWrite;
    epoll_event event{};
    event.events = toWrite ? EPOLLOUT : EPOLLIN;
    event.data.ptr = &connection;
    epoll_ctl(epoll, EPOLL_CTL_MOD, connection.fd, &event);
  }

  void drop(Connection& connection) {
    --load;
    // Out of the shared list first: once closed, the number may name a new
    // connection that making room must not shut.
    server.connectionClosed(connection.tracked);
    close(connection.fd);
    connections.erase(connection.self);
  }

  // "Date: ..." for the current second, formatted once a second.
  const std::string& date() {
    const time_t now = std::time(nullptr);
    if (now != dateSecond) {
      dateSecond = now;
      tm parts{};
      gmtime_r(&now, &parts);
      char text[64];
      std::strftime(text, sizeof text, "Date: %a, %d %b %Y %H:%M:%S GMT\r\n", &parts);
      dateLine = text;
    }
    return dateLine;
  }
};

HttpFileServer::HttpFileServer() : root_(std::make_shared<Root>(std::string())) {}

HttpFileServer::~HttpFileServer() { stop(); }

void HttpFileServer::setPort(int port) { port_ = port; }

void HttpFileServer::setDocumentRoot(const std::string& root) {
  auto opened = std::make_shared<const Root>(root);
  std::lock_guard<std::mutex> lock(mutex_);
  root_ = std::move(opened);
  rootGeneration_.fetch_add(1, std::memory_order_release);
}

std::string HttpFileServer::documentRoot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return root_->given;
}

// Each thread keeps the root it last used: a request then takes no lock.
std::shared_ptr<const HttpFileServer::Root> HttpFileServer::rootForRequests(Worker& worker) {
  const uint64_t generation = rootGeneration_.load(std::memory_order_acquire);
  if (worker.root && worker.rootSeen == generation && (worker.root->fd >= 0 || worker.root->given.empty()))
    return worker.root;
  std::shared_ptr<const Root> root;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    root = root_;
  }
  if (root->fd < 0 && !root->given.empty()) {
    // The folder did not exist when it was set; it may now.
    auto opened = std::make_shared<const Root>(root->given);
    if (opened->fd >= 0) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (root_ == root) root_ = opened;
      root = opened;
    }
  }
  worker.rootSeen = generation;
  worker.root = root;
  return root;
}

bool HttpFileServer::start(std::string& error) {
  if (isRunning()) return true;
  if (port_ < 0 || port_ > 65535) {
    error = "Invalid port " + std::to_string(port_);
    return false;
  }
  const unsigned filesAllow = connectionLimitAfterRaisingFiles();
  connectionLimit_ = wantedConnectionLimit_ ? std::min(wantedConnectionLimit_, filesAllow) : filesAllow;

  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port_));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const auto fail = [&](const char* what) {
    error = std::string(what) + " 127.0.0.1:" + std::to_string(port_) + ": " + std::strerror(errno);
    stopWorkers();
    return false;
  };
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return fail("Cannot open a socket for");
  const int on = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);   // a restart right after a stop
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return fail("Cannot bind to");
  if (listen(listener_, 4096) != 0) return fail("Cannot listen on");
  socklen_t size = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
  wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake_ < 0) return fail("Cannot make the wake-up descriptor for");

  for (int i = 0; i < workerThreads_; ++i) {
    auto worker = std::make_unique<Worker>(*this);
    worker->epoll = epoll_create1(EPOLL_CLOEXEC);
    worker->spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    worker->inboxWake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (worker->epoll < 0 || worker->inboxWake < 0 ||
        !worker->watch(listener_, EPOLLIN | EPOLLEXCLUSIVE, &listenerMark) ||
        !worker->watch(wake_, EPOLLIN, &wakeMark) || !worker->watch(worker->inboxWake, EPOLLIN, &inboxMark))
      return fail("Cannot watch");
    workers_.push_back(std::move(worker));
  }
  for (auto& worker : workers_) worker->thread = std::jthread([w = worker.get()] { w->run(); });
  boundPort_ = ntohs(address.sin_port);
  return true;
}

void HttpFileServer::stop() {
  stopWorkers();
}

// Wakes every thread, waits for each to close its connections, then closes
// the listener.
void HttpFileServer::stopWorkers() {
  if (wake_ >= 0) {
    const uint64_t one = 1;
    if (write(wake_, &one, sizeof one) < 0) Log::line("HttpFileServer: the threads could not be woken");
  }
  for (auto& worker : workers_)
    if (worker->thread.joinable()) worker->thread.join();
  workers_.clear();
  if (wake_ >= 0) close(wake_);
  if (listener_ >= 0) close(listener_);
  wake_ = listener_ = -1;
  boundPort_ = 0;
}

HttpFileServer::Worker& HttpFileServer::leastLoadedWorker(Worker& asking) {
  Worker* least = &asking;
  for (auto& worker : workers_)
    if (worker->load < least->load) least = worker.get();
  return *least;
}

// Taken and counted under connectionsMutex_, so connections count in the
// order they came even when several threads take them: the newcomer at the
// limit is always the one that makes room.
std::pair<int, HttpFileServer::Tracked*> HttpFileServer::acceptConnection(int& spare) {
  std::lock_guard<std::mutex> lock(connectionsMutex_);
  int fd = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0 && (errno == EMFILE || errno == ENFILE) && spare >= 0) {
    // Out of descriptors: take the newcomer with the spare one and close it
    // at once, rather than leave it waiting on a listener that stays ready.
    close(spare);
    fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) close(fd);
    spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    return {-1, nullptr};
  }
  if (fd < 0) return {-1, nullptr};
  if (openConnections_ >= connectionLimit_ + kConnectionRoom) {   // every one of them busy
    close(fd);
    return {-1, nullptr};
  }
  Tracked& tracked = connections_.emplace_back();
  tracked.self = std::prev(connections_.end());
  tracked.fd = fd;
  tracked.lastActive = activityNow();
  if (++openConnections_ > connectionLimit_) closeLongestIdle(&tracked);
  return {fd, &tracked};
}

void HttpFileServer::connectionClosed(Tracked* tracked) {
  std::lock_guard<std::mutex> lock(connectionsMutex_);
  if (!tracked->closing) --openConnections_;
  connections_.erase(tracked->self);
}

// With connectionsMutex_ held. The socket is shut down, not closed: its
// thread sees the end, closes it and reports it gone, and the descriptor
// stays ours until then (that report waits for the mutex).
void HttpFileServer::closeLongestIdle(const Tracked* except) {
  Tracked* oldest = nullptr;
  for (auto& tracked : connections_) {
    if (&tracked == except || tracked.closing || tracked.busy) continue;
    if (!oldest || tracked.lastActive < oldest->lastActive) oldest = &tracked;
  }
  if (!oldest) return;   // all busy: the newcomer waits in the room above the limit
  oldest->closing = true;
  --openConnections_;
  ::shutdown(oldest->fd, SHUT_RDWR);
}

std::optional<std::string> HttpFileServer::resolve(const std::string& root, const std::string& requestPath) {
  auto relative = relativePath(requestPath);
  if (!relative || root.empty()) return std::nullopt;
  auto realRoot = realPath(root);
  auto target = realPath(root + "/" + *relative);
  if (!realRoot || !target) return std::nullopt;
  // Symbolic links are followed, but only to places inside the root.
  if (*target == *realRoot) return target;
  std::string prefix = *realRoot == "/" ? "/" : *realRoot + "/";
  if (target->compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  return target;
}

HttpAnswer HttpFileServer::answerFor(const std::optional<HttpRequestHead>& head, Worker& worker) {
  if (!head) return closingAnswer(400, worker.date());
  // A body is not read: the connection closes after the answer. An HTTP/1.0
  // client keeps its connection only when the answer says so.
  const bool closes = !head->keepAlive || head->hasBody;
  const char* connection = closes ? kClosing : head->isHttp10 ? "Connection: keep-alive\r\n" : "";
  HttpAnswer answer = answerRequest(*head, worker.date() + connection, worker);
  answer.setClosesConnection(closes);
  return answer;
}

HttpAnswer HttpFileServer::answerRequest(const HttpRequestHead& head, const std::string& shared, Worker& worker) {
  if (head.method != "GET" && head.method != "HEAD") return textAnswer(405, shared, "Allow: GET, HEAD\r\n");
  if (head.pathHoldsNul) return textAnswer(400, shared);
  auto relative = relativePath(head.path);
  int fd = relative ? rootForRequests(worker)->openBelow(*relative) : -1;
  struct stat facts {};
  if (fd >= 0 && (fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode))) {
    close(fd);
    fd = -1;
  }
  if (fd < 0) return textAnswer(404, shared);
  return answerFile(head, *relative, fd, static_cast<uint64_t>(facts.st_size), shared);
}

// The answer of a file that opened: whole, one range or several.
HttpAnswer HttpFileServer::answerFile(const HttpRequestHead& head, const std::string& relative, int fd,
                                      uint64_t size, const std::string& shared) {
  const bool withBody = head.method == "GET";
  const std::string type = MimeType::forPath(relative);
  const ByteRange::Parsed parsed = ByteRange::parse(head.range, size);
  if (parsed.outcome == ByteRange::Outcome::Unsatisfiable) {
    close(fd);
    return textAnswer(416, shared, "Content-Range: bytes */" + std::to_string(size) + "\r\nAccept-Ranges: bytes\r\n");
  }
  HttpAnswer answer;
  answer.setFile(fd);
  if (parsed.outcome == ByteRange::Outcome::WholeFile || parsed.ranges.size() == 1) {
    const bool whole = parsed.outcome == ByteRange::Outcome::WholeFile;
    const ByteRange range = whole ? ByteRange{0, size ? size - 1 : 0} : parsed.ranges.front();
    const uint64_t length = whole ? size : range.length();
    std::string text = headOf(whole ? 200 : 206, shared, type, length) + "Accept-Ranges: bytes\r\n";
    if (!whole) text += "Content-Range: " + range.contentRange(size) + "\r\n";
    text += "\r\n";
    if (withBody && length <= kBufferedBytes) {
      const size_t headBytes = text.size();
      text.resize(headBytes + length);
      uint64_t got = 0;
      while (got < length) {
        const ssize_t n = pread(fd, text.data() + headBytes + got, length - got, static_cast<off_t>(range.first + got));
        if (n <= 0) break;
        got += static_cast<uint64_t>(n);
      }
      if (got < length) return textAnswer(500, shared);   // the file shrank
      answer.addText(std::move(text));
    } else {
      answer.addText(std::move(text));
      if (withBody) answer.addFileSpan(range.first, length);
    }
    return answer;
  }
  // Several ranges: multipart/byteranges, the parts' headers between them.
  const std::string boundary = randomBoundary();
  std::vector<std::string> partHeads;
  uint64_t total = 0;
  for (size_t i = 0; i < parsed.ranges.size(); ++i) {
    partHeads.push_back(std::string(i ? "\r\n" : "") + "--" + boundary + "\r\nContent-Type: " + type +
                        "\r\nContent-Range: " + parsed.ranges[i].contentRange(size) + "\r\n\r\n");
    total += partHeads.back().size() + parsed.ranges[i].length();
  }
  const std::string trailer = "\r\n--" + boundary + "--\r\n";
  total += trailer.size();
  answer.addText(headOf(206, shared, "multipart/byteranges; boundary=" + boundary, total) +
                 "Accept-Ranges: bytes\r\n\r\n");
  if (!withBody) return answer;
  for (size_t i = 0; i < parsed.ranges.size(); ++i) {
    answer.addText(partHeads[i]);
    answer.addFileSpan(parsed.ranges[i].first, parsed.ranges[i].length());
  }
  answer.addText(trailer);
  return answer;
}

}  // namespace kes
