#include "Platform/Net/HttpFileServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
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

// A response that sends part of the file by descriptor; it owns fd from here on.
MHD_Response* fileResponse(int fd, uint64_t length, uint64_t offset) {
  MHD_Response* response = MHD_create_response_from_fd_at_offset64(length, fd, static_cast<int64_t>(offset));
  if (!response) close(fd);
  return response;
}

}  // namespace

struct HttpFileServerCallbacks {
  static MHD_Result onRequest(void* self, MHD_Connection* connection, const char* url, const char* method,
                              const char*, const char*, size_t* uploadSize, void**) {
    // GET and HEAD have no body; anything else is answered before its body.
    static_cast<HttpFileServer*>(self)->answer(connection, url ? url : "", method ? method : "");
    *uploadSize = 0;
    return MHD_YES;
  }
  static void onLog(void* self, const char* format, va_list args) {
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    static_cast<HttpFileServer*>(self)->noteLog(line);
  }
  static void freeMultipart(void* body) { delete static_cast<MultipartBody*>(body); }
  static ssize_t readMultipart(void* body, uint64_t position, char* out, size_t max) {
    return static_cast<MultipartBody*>(body)->read(position, out, max);
  }
};

HttpFileServer::HttpFileServer() = default;

HttpFileServer::~HttpFileServer() { stop(); }

void HttpFileServer::setPort(int port) { port_ = port; }

void HttpFileServer::setDocumentRoot(const std::string& root) {
  std::lock_guard<std::mutex> lock(mutex_);
  root_ = root;
}

std::string HttpFileServer::documentRoot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return root_;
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
  errno = 0;
  daemon_ = MHD_start_daemon(MHD_USE_AUTO_INTERNAL_THREAD | MHD_USE_ERROR_LOG, static_cast<uint16_t>(port_),
                             nullptr, nullptr, &HttpFileServerCallbacks::onRequest, this,
                             MHD_OPTION_EXTERNAL_LOGGER, &HttpFileServerCallbacks::onLog, this,   // first, to see all
                             MHD_OPTION_SOCK_ADDR, &address,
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

void HttpFileServer::answer(MHD_Connection* connection, const std::string& url, const std::string& method) {
  if (method != MHD_HTTP_METHOD_GET && method != MHD_HTTP_METHOD_HEAD) {
    queueText(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "Method Not Allowed", {{MHD_HTTP_HEADER_ALLOW, "GET, HEAD"}});
    return;
  }
  auto path = resolve(documentRoot(), url);
  int fd = path ? ::open(path->c_str(), O_RDONLY | O_CLOEXEC) : -1;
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
  const std::string type = MimeType::forPath(*path);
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
