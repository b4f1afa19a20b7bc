// An embeddable HTTP file server for playing downloaded files: GET and HEAD of
// the regular files below a document root, with single and multiple byte
// ranges and a content type from the file's extension. It listens on
// 127.0.0.1 only and is announced nowhere. A path that leaves the root (by
// "..", an encoded "..", or a symbolic link pointing outside) is not found; a
// path holding an encoded NUL is refused.
//
// Connections are kept alive. The root is opened once (when it is set) and
// every file is opened below that directory without following a link out of
// it, so a request costs no path resolution of the root; each server thread
// keeps the root it last used. Files and parts up to 32 KB are read and sent
// with their headers in one go, larger ones from the descriptor.
//
// An idle connection is dropped after kIdleTimeoutSeconds. The connection
// limit lies well above what clients normally hold (the open-file limit is
// raised for it), and a new connection at the limit is still taken: the
// connection idle the longest (no request being read or answered) is closed
// for it, so idle sockets never keep a new request from being answered.
//
// Threads: the owner calls setPort, setWorkerThreads, setConnectionLimit,
// start, stop and isRunning from one thread; port, thread count and limit are
// read at start. The
// document root may change at any time and applies to the requests that
// follow. Requests are answered on the server's own threads (libmicrohttpd's
// internal epoll threads, workerThreads() of them).
// Ownership: the owner holds the server; stop() and the destructor close the
// listening socket and drop every open connection.
#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct MHD_Daemon;
struct MHD_Connection;

namespace kes {

class HttpFileServer {
 public:
  static constexpr int kDefaultPort = 12345;
  static constexpr unsigned kIdleTimeoutSeconds = 30;
  // Measured with scripts/bench against one epoll thread and larger pools.
  static constexpr int kDefaultWorkerThreads = 4;

  HttpFileServer();
  ~HttpFileServer();
  HttpFileServer(const HttpFileServer&) = delete;
  HttpFileServer& operator=(const HttpFileServer&) = delete;

  void setPort(int port);   // 0 asks for any free port; see listeningPort()
  int port() const { return port_; }
  void setWorkerThreads(int count) { workerThreads_ = count < 1 ? 1 : count; }
  int workerThreads() const { return workerThreads_; }
  // The most connections held at once; 0 (the default) for as many as the
  // open-file limit allows. Read at start.
  void setConnectionLimit(unsigned limit) { wantedConnectionLimit_ = limit; }
  void setDocumentRoot(const std::string& root);
  std::string documentRoot() const;

  // False with a description of what went wrong when it cannot listen.
  // Starting a running server changes nothing and answers true.
  bool start(std::string& error);
  void stop();
  bool isRunning() const { return daemon_ != nullptr; }
  int listeningPort() const { return boundPort_; }   // 0 while stopped
  unsigned connectionLimit() const { return connectionLimit_; }

  // The real path of the file a decoded request path names below root, or
  // nullopt when there is none or it would lie outside root. The slow,
  // checked walk used where the kernel cannot open below a directory itself
  // (a link inside the root given as an absolute path).
  static std::optional<std::string> resolve(const std::string& root, const std::string& requestPath);

 private:
  struct Root;
  struct Tracked;
  friend struct HttpFileServerCallbacks;   // libmicrohttpd's entry points, in the source
  void answer(MHD_Connection* connection, const char* url, const char* method);
  const Root& currentRoot();   // on the server's threads
  void noteLog(const std::string& line);
  void connectionStarted(MHD_Connection* connection, void** socketContext);
  void connectionClosed(void** socketContext);
  void closeLongestIdle(const Tracked* except);

  int port_ = kDefaultPort;
  int boundPort_ = 0;
  int workerThreads_ = kDefaultWorkerThreads;
  unsigned wantedConnectionLimit_ = 0;
  unsigned connectionLimit_ = 0;
  MHD_Daemon* daemon_ = nullptr;
  mutable std::mutex mutex_;   // guards root_ and lastLog_
  std::shared_ptr<const Root> root_;
  std::atomic<uint64_t> rootGeneration_{0};   // of root_, from a count shared by every server
  std::string lastLog_;
  std::mutex connectionsMutex_;   // guards the open connections' list
  std::list<Tracked> connections_;
  size_t openConnections_ = 0;
};

}  // namespace kes
