// An embeddable HTTP file server for playing downloaded files: GET and HEAD of
// the regular files below a document root, with single and multiple byte
// ranges and a content type from the file's extension. It listens on
// 127.0.0.1 only and is announced nowhere. A path that leaves the root (by
// "..", an encoded "..", or a symbolic link pointing outside) is not found.
//
// Threads: the owner calls setPort, start, stop and isRunning from one thread;
// the port is read at start. The document root may change at any time and
// applies to the requests that follow. Requests are answered on the server's
// own thread (libmicrohttpd's internal polling thread).
// Ownership: the owner holds the server; stop() and the destructor close the
// listening socket and drop every open connection.
#pragma once

#include <mutex>
#include <optional>
#include <string>

struct MHD_Daemon;
struct MHD_Connection;

namespace kes {

class HttpFileServer {
 public:
  static constexpr int kDefaultPort = 12345;

  HttpFileServer();
  ~HttpFileServer();
  HttpFileServer(const HttpFileServer&) = delete;
  HttpFileServer& operator=(const HttpFileServer&) = delete;

  void setPort(int port);   // 0 asks for any free port; see listeningPort()
  int port() const { return port_; }
  void setDocumentRoot(const std::string& root);
  std::string documentRoot() const;

  // False with a description of what went wrong when it cannot listen.
  // Starting a running server changes nothing and answers true.
  bool start(std::string& error);
  void stop();
  bool isRunning() const { return daemon_ != nullptr; }
  int listeningPort() const { return boundPort_; }   // 0 while stopped

  // The real path of the file a decoded request path names below root, or
  // nullopt when there is none or it would lie outside root.
  static std::optional<std::string> resolve(const std::string& root, const std::string& requestPath);

 private:
  friend struct HttpFileServerCallbacks;   // libmicrohttpd's entry points, in the source
  void answer(MHD_Connection* connection, const std::string& url, const std::string& method);
  void noteLog(const std::string& line);

  int port_ = kDefaultPort;
  int boundPort_ = 0;
  MHD_Daemon* daemon_ = nullptr;
  mutable std::mutex mutex_;   // guards root_ and lastLog_
  std::string root_;
  std::string lastLog_;
};

}  // namespace kes
