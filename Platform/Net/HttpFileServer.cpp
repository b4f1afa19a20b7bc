#include "Platform/Net/HttpFileServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <linux/openat2.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "Platform/Foundation/Log.h"
#include "Platform/Net/ByteRange.h"
#include "Platform/Net/MimeType.h"

namespace kes {
namespace {

void queueText(MHD_Connection* connection, unsigned status, const char* text,
               const std::vector<std::pair<const char*, std::string>>& headers = {}) {
  MHD_Response* response =
      MHD_create_response_from_buffer(std::strlen(text), const_cast<char*>(text), MHD_RESPMEM_PERSISTENT);
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain");
  for (const auto& [name, value] : headers) MHD_add_response_header(response, name, value.c_str());
  MHD_queue_response(connection, status, response);
  MHD_destroy_response(response);
}

void queueFile(MHD_Connection* connection, unsigned status, MHD_Response* response, const std::string& type,
               const std::string& contentRange = {}) {
  if (!response) {
    queueText(connection, MHD_HTTP_INTERNAL_SERVER_ERROR, "Internal Server Error");
    return;
  }
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, type.c_str());
  MHD_add_response_header(response, MHD_HTTP_HEADER_ACCEPT_RANGES, "bytes");
  if (!contentRange.empty()) MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_RANGE, contentRange.c_str());
  MHD_queue_response(connection, status, response);
  MHD_destroy_response(response);
}

std::string randomBoundary() {
  std::random_device device;
  std::uniform_int_distribution<int> hex(0, 15);
  std::string boundary = "kes_byteranges_";
  for (int i = 0; i < 24; ++i) boundary += "0123456789abcdef"[hex(device)];
  return boundary;
}

// The body of a multipart/byteranges answer: part headers held as text,
// file bytes read from the descriptor when asked for.
struct MultipartBody {
  struct Piece {
    uint64_t start;        // where the piece begins in the body
    std::string text;      // used when length == 0
    uint64_t fileOffset = 0;
    uint64_t length = 0;   // bytes of the file
    uint64_t size() const { return length ? length : text.size(); }
  };
  int fd = -1;
  std::vector<Piece> pieces;
  uint64_t total = 0;

  MultipartBody(int file, const std::vector<ByteRange>& ranges, uint64_t fileSize, const std::string& type,
                const std::string& boundary)
      : fd(file) {
    for (size_t i = 0; i < ranges.size(); ++i) {
      add(std::string(i ? "\r\n" : "") + "--" + boundary + "\r\nContent-Type: " + type +
          "\r\nContent-Range: " + ranges[i].contentRange(fileSize) + "\r\n\r\n");
      pieces.push_back(Piece{total, {}, ranges[i].first, ranges[i].length()});
      total += ranges[i].length();
    }
    add("\r\n--" + boundary + "--\r\n");
  }
  ~MultipartBody() { close(fd); }

  void add(std::string text) {
    uint64_t size = text.size();
    pieces.push_back(Piece{total, std::move(text)});
    total += size;
  }

  ssize_t read(uint64_t position, char* out, size_t max) const {
    for (const auto& piece : pieces) {
      if (position >= piece.start + piece.size()) continue;
      uint64_t into = position - piece.start;
      size_t n = static_cast<size_t>(std::min<uint64_t>(max, piece.size() - into));
      if (!piece.length) {
        std::memcpy(out, piece.text.data() + into, n);
        return static_cast<ssize_t>(n);
      }
      ssize_t got = pread(fd, out, n, static_cast<off_t>(piece.fileOffset + into));
      return got > 0 ? got : MHD_CONTENT_READER_END_WITH_ERROR;   // a file that shrank ends the answer
    }
    return MHD_CONTENT_READER_END_OF_STREAM;
  }
};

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

// Parts up to this size are read and sent from memory: the library then sends
// the headers and the body in one go (one packet for a playlist), where a
// descriptor's body follows its headers in a send of its own.
constexpr uint64_t kBufferedBytes = 32 * 1024;

// A response that sends part of the file; it owns fd from here on.
MHD_Response* fileResponse(int fd, uint64_t length, uint64_t offset) {
  if (length <= kBufferedBytes) {
    char* bytes = static_cast<char*>(std::malloc(length ? length : 1));
    uint64_t got = 0;
    while (bytes && got < length) {
      const ssize_t n = pread(fd, bytes + got, length - got, static_cast<off_t>(offset + got));
      if (n <= 0) break;   // a file that shrank: refused below
      got += static_cast<uint64_t>(n);
    }
    close(fd);
    if (!bytes || got < length) {
      std::free(bytes);
      return nullptr;
    }
    return MHD_create_response_from_buffer(length, bytes, MHD_RESPMEM_MUST_FREE);
  }
  MHD_Response* response = MHD_create_response_from_fd_at_offset64(length, fd, static_cast<int64_t>(offset));
  if (!response) close(fd);
  return response;
}

// What a connection's context says about its request: the first call of the
// access handler only marks it seen (answering then would close the
// connection); the request line may have held an encoded NUL.
enum class Stage { Fresh, FreshWithNul, Seen, SeenWithNul };
Stage kStages[] = {Stage::Fresh, Stage::FreshWithNul, Stage::Seen, Stage::SeenWithNul};
void* stageMark(Stage stage) { return &kStages[static_cast<int>(stage)]; }

// The request path as sent, before the query, holds "%00".
bool holdsEncodedNul(const char* uri) {
  for (const char* at = uri; *at && *at != '?'; ++at)
    if (at[0] == '%' && at[1] == '0' && at[2] == '0') return true;
  return false;
}

// Sockets other than connections: the listener, the epoll and wake-up
// descriptors of each thread, files being sent, the rest of the process.
constexpr rlim_t kReservedFiles = 256;
constexpr rlim_t kWantedFiles = 65536;
constexpr rlim_t kMostConnections = 16384;
// Connections libmicrohttpd may take above our limit before the longest
// idle one is closed (taken from the reserved files).
constexpr unsigned kConnectionRoom = 8;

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
// a request is read in full or being answered; otherwise idle since its last
// activity (its start or its last answer).
struct HttpFileServer::Tracked {
  int fd = -1;
  std::atomic<bool> busy{false};
  std::atomic<uint64_t> lastActive{0};
  bool closing = false;   // shut down for a newcomer, not yet gone
  std::list<Tracked>::iterator self;
};

namespace {

// When a connection was last active: the monotonic clock, read without
// touching memory the server's threads share.
uint64_t activityNow() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Bumped by every change of any server's root, so a thread's cached root
// is known to be current from one shared read.
std::atomic<uint64_t> rootGeneration{1};

}  // namespace

struct HttpFileServerCallbacks {
  static HttpFileServer::Tracked* trackedOf(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<HttpFileServer::Tracked*>(info->socket_context) : nullptr;
  }
  static MHD_Result onRequest(void* self, MHD_Connection* connection, const char* url, const char* method,
                              const char*, const char*, size_t* uploadSize, void** context) {
    if (*context == stageMark(Stage::Fresh) || *context == nullptr) {
      *context = stageMark(Stage::Seen);
      if (auto* tracked = trackedOf(connection)) tracked->busy = true;
      return MHD_YES;
    }
    if (*context == stageMark(Stage::FreshWithNul)) {
      *context = stageMark(Stage::SeenWithNul);
      if (auto* tracked = trackedOf(connection)) tracked->busy = true;
      return MHD_YES;
    }
    // GET and HEAD have no body; anything else is answered before its body.
    *uploadSize = 0;
    if (*context == stageMark(Stage::SeenWithNul)) {
      queueText(connection, MHD_HTTP_BAD_REQUEST, "Bad Request");
      return MHD_YES;
    }
    static_cast<HttpFileServer*>(self)->answer(connection, url ? url : "", method ? method : "");
    return MHD_YES;
  }
  static void* onRequestLine(void*, const char* uri, MHD_Connection*) {
    return stageMark(uri && holdsEncodedNul(uri) ? Stage::FreshWithNul : Stage::Fresh);
  }
  static void onLog(void* self, const char* format, va_list args) {
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    static_cast<HttpFileServer*>(self)->noteLog(line);
  }
  static void onCompleted(void*, MHD_Connection* connection, void**, MHD_RequestTerminationCode) {
    if (auto* tracked = trackedOf(connection)) {
      tracked->lastActive = activityNow();
      tracked->busy = false;
    }
  }
  static void onConnection(void* self, MHD_Connection* connection, void** socketContext,
                           MHD_ConnectionNotificationCode code) {
    auto* server = static_cast<HttpFileServer*>(self);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) server->connectionStarted(connection, socketContext);
    else server->connectionClosed(socketContext);
  }
  static void freeMultipart(void* body) { delete static_cast<MultipartBody*>(body); }
  static ssize_t readMultipart(void* body, uint64_t position, char* out, size_t max) {
    return static_cast<MultipartBody*>(body)->read(position, out, max);
  }
};

HttpFileServer::HttpFileServer()
    : root_(std::make_shared<Root>(std::string())), rootGeneration_(rootGeneration.fetch_add(1) + 1) {}

HttpFileServer::~HttpFileServer() { stop(); }

void HttpFileServer::setPort(int port) { port_ = port; }

void HttpFileServer::setDocumentRoot(const std::string& root) {
  auto opened = std::make_shared<const Root>(root);
  std::lock_guard<std::mutex> lock(mutex_);
  root_ = std::move(opened);
  rootGeneration_ = rootGeneration.fetch_add(1) + 1;
}

std::string HttpFileServer::documentRoot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return root_->given;
}

const HttpFileServer::Root& HttpFileServer::currentRoot() {
  // Each of the server's threads keeps the root it last used: a request then
  // takes no lock and writes no shared counter. The copy keeps that root
  // open while the thread answers with it.
  thread_local const HttpFileServer* owner = nullptr;
  thread_local uint64_t seen = 0;
  thread_local std::shared_ptr<const Root> cached;
  const uint64_t generation = rootGeneration_.load(std::memory_order_acquire);
  if (owner == this && seen == generation && (cached->fd >= 0 || cached->given.empty())) return *cached;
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
  owner = this;
  seen = generation;
  cached = std::move(root);
  return *cached;
}

bool HttpFileServer::start(std::string& error) {
  if (daemon_) return true;
  if (port_ < 0 || port_ > 65535) {
    error = "Invalid port " + std::to_string(port_);
    return false;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port_));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    lastLog_.clear();
  }
  const unsigned filesAllow = connectionLimitAfterRaisingFiles();
  connectionLimit_ = wantedConnectionLimit_ ? std::min(wantedConnectionLimit_, filesAllow) : filesAllow;
  // libmicrohttpd stops taking connections at its own limit (each thread at
  // its share of it); a little room above ours lets a newcomer in, and the
  // longest idle connection then makes room for it.
  const unsigned libraryLimit = connectionLimit_ + kConnectionRoom + 2 * unsigned(workerThreads_);
  // One thread is the library's own polling thread; the pool option is for more.
  MHD_OptionItem pool[] = {
      {workerThreads_ > 1 ? MHD_OPTION_THREAD_POOL_SIZE : MHD_OPTION_END, workerThreads_, nullptr},
      {MHD_OPTION_END, 0, nullptr}};
  errno = 0;
  daemon_ = MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_TURBO | MHD_USE_ERROR_LOG,
                             static_cast<uint16_t>(port_), nullptr, nullptr, &HttpFileServerCallbacks::onRequest, this,
                             MHD_OPTION_EXTERNAL_LOGGER, &HttpFileServerCallbacks::onLog, this,   // first, to see all
                             MHD_OPTION_SOCK_ADDR, &address,
                             MHD_OPTION_URI_LOG_CALLBACK, &HttpFileServerCallbacks::onRequestLine, this,
                             MHD_OPTION_ARRAY, pool,
                             MHD_OPTION_NOTIFY_CONNECTION, &HttpFileServerCallbacks::onConnection, this,
                             MHD_OPTION_NOTIFY_COMPLETED, &HttpFileServerCallbacks::onCompleted, this,
                             MHD_OPTION_CONNECTION_LIMIT, libraryLimit,
                             MHD_OPTION_CONNECTION_TIMEOUT, kIdleTimeoutSeconds,
                             MHD_OPTION_LISTEN_BACKLOG_SIZE, 4096u,
                             MHD_OPTION_END);
  if (!daemon_) {
    int cause = errno;
    std::lock_guard<std::mutex> lock(mutex_);
    error = !lastLog_.empty() ? lastLog_ : cause ? std::strerror(cause) : "The server could not be started";
    return false;
  }
  const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
  boundPort_ = info ? info->port : port_;
  return true;
}

void HttpFileServer::stop() {
  if (!daemon_) return;
  MHD_stop_daemon(daemon_);   // closes the listening socket and every connection
  daemon_ = nullptr;
  boundPort_ = 0;
}

void HttpFileServer::connectionStarted(MHD_Connection* connection, void** socketContext) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  std::lock_guard<std::mutex> lock(connectionsMutex_);
  Tracked& tracked = connections_.emplace_back();
  tracked.self = std::prev(connections_.end());
  tracked.fd = info ? info->connect_fd : -1;
  tracked.lastActive = activityNow();
  *socketContext = &tracked;
  if (++openConnections_ > connectionLimit_) closeLongestIdle(&tracked);
}

void HttpFileServer::connectionClosed(void** socketContext) {
  auto* tracked = static_cast<Tracked*>(*socketContext);
  if (!tracked) return;
  *socketContext = nullptr;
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
    if (&tracked == except || tracked.closing || tracked.busy || tracked.fd < 0) continue;
    if (!oldest || tracked.lastActive < oldest->lastActive) oldest = &tracked;
  }
  if (!oldest) return;   // all busy: the newcomer waits its turn in the library's room
  oldest->closing = true;
  --openConnections_;
  ::shutdown(oldest->fd, SHUT_RDWR);
}

void HttpFileServer::noteLog(const std::string& line) {
  std::string text = line;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  Log::line("HttpFileServer: " + text);
  std::lock_guard<std::mutex> lock(mutex_);
  lastLog_ = text;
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

void HttpFileServer::answer(MHD_Connection* connection, const char* url, const char* method) {
  if (std::strcmp(method, MHD_HTTP_METHOD_GET) != 0 && std::strcmp(method, MHD_HTTP_METHOD_HEAD) != 0) {
    queueText(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "Method Not Allowed", {{MHD_HTTP_HEADER_ALLOW, "GET, HEAD"}});
    return;
  }
  auto relative = relativePath(url);
  int fd = relative ? currentRoot().openBelow(*relative) : -1;
  struct stat facts {};
  if (fd >= 0 && (fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode))) {
    close(fd);
    fd = -1;
  }
  if (fd < 0) {
    queueText(connection, MHD_HTTP_NOT_FOUND, "Not Found");
    return;
  }
  const uint64_t size = static_cast<uint64_t>(facts.st_size);
  const std::string type = MimeType::forPath(*relative);
  const char* rangeHeader = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_RANGE);
  ByteRange::Parsed parsed = ByteRange::parse(rangeHeader ? rangeHeader : "", size);

  switch (parsed.outcome) {
    case ByteRange::Outcome::WholeFile:
      queueFile(connection, MHD_HTTP_OK, fileResponse(fd, size, 0), type);
      return;
    case ByteRange::Outcome::Unsatisfiable:
      close(fd);
      queueText(connection, MHD_HTTP_RANGE_NOT_SATISFIABLE, "Range Not Satisfiable",
                {{MHD_HTTP_HEADER_CONTENT_RANGE, "bytes */" + std::to_string(size)},
                 {MHD_HTTP_HEADER_ACCEPT_RANGES, "bytes"}});
      return;
    case ByteRange::Outcome::Ranges:
      break;
  }
  if (parsed.ranges.size() == 1) {
    const ByteRange& range = parsed.ranges.front();
    queueFile(connection, MHD_HTTP_PARTIAL_CONTENT,
              fileResponse(fd, range.length(), range.first), type,
              range.contentRange(size));
    return;
  }
  const std::string boundary = randomBoundary();
  auto* body = new MultipartBody(fd, parsed.ranges, size, type, boundary);
  MHD_Response* response =
      MHD_create_response_from_callback(body->total, 64 * 1024, &HttpFileServerCallbacks::readMultipart, body,
                                        &HttpFileServerCallbacks::freeMultipart);
  if (!response) delete body;
  queueFile(connection, MHD_HTTP_PARTIAL_CONTENT, response, "multipart/byteranges; boundary=" + boundary);
}

}  // namespace kes
