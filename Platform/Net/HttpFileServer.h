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
// with their headers in one send; larger ones follow their headers by
// sendfile in the same packets. A request costs one receive, one open, one
// stat, one send and one sendfile: no per-answer socket options.
//
// An idle connection is dropped after kIdleTimeoutSeconds. The connection
// limit lies well above what clients normally hold (the open-file limit is
// raised for it), and a new connection at the limit is still taken: the
// connection idle the longest (no request being read or answered) is closed
// for it, so idle sockets never keep a new request from being answered.
//
// Threads: the owner calls setPort, setWorkerThreads, setConnectionLimit,
// start, stop and isRunning from one thread; port, thread count and limit are
// read at start. The document root may change at any time and applies to the
// requests that follow (mutex_ guards root_ between the owner and the
// server's threads). Requests are answered on workerThreads() threads of the
// server's own, each with its own epoll set and connections; they share the
// listening socket, and the list of open connections that makes room at the
// limit (connectionsMutex_, taken when a connection is accepted or closes). The
// thread that takes a new connection hands it to the thread holding the
// fewest, through that thread's inbox (its own mutex and eventfd).
// Ownership: the owner holds the server; stop() and the destructor close the
// listening socket and drop every open connection.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kes {

struct HttpRequestHead;
class HttpAnswer;

class HttpFileServer {
 public:
  static constexpr int kDefaultPort = 12345;
  static constexpr unsigned kIdleTimeoutSeconds = 30;
  // Measured with scripts/bench against one thread and larger pools.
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
  bool isRunning() const { return !workers_.empty(); }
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
  struct Connection;
  struct Worker;

  std::shared_ptr<const Root> rootForRequests(Worker& worker);   // on a server thread
  HttpAnswer answerFor(const std::optional<HttpRequestHead>& head, Worker& worker);
  HttpAnswer answerRequest(const HttpRequestHead& head, const std::string& shared, Worker& worker);
  HttpAnswer answerFile(const HttpRequestHead& head, const std::string& relative, int fd, uint64_t size,
                        const std::string& shared);
  Worker& leastLoadedWorker(Worker& asking);
  std::pair<int, Tracked*> acceptConnection(int& spare);   // on a server thread
  void connectionClosed(Tracked* tracked);
  void closeLongestIdle(const Tracked* except);
  void stopWorkers();

  int port_ = kDefaultPort;
  int boundPort_ = 0;
  int workerThreads_ = kDefaultWorkerThreads;
  unsigned wantedConnectionLimit_ = 0;
  unsigned connectionLimit_ = 0;
  int listener_ = -1;
  int wake_ = -1;   // an eventfd every worker watches; written to stop them
  std::vector<std::unique_ptr<Worker>> workers_;
  mutable std::mutex mutex_;   // guards root_
  std::shared_ptr<const Root> root_;
  std::atomic<uint64_t> rootGeneration_{1};   // bumped with every new root_
  std::mutex connectionsMutex_;   // guards connections_ and openConnections_
  std::list<Tracked> connections_;
  size_t openConnections_ = 0;
};

}  // namespace kes
