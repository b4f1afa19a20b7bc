// The loopback file server a downloaded episode plays from: its document root
// is a media root, so a task folder's playlist and segments are reachable at
// "http://127.0.0.1:<port>/<folder>/<file>". Main thread; the embedded server
// answers on its own thread.
#pragma once

#include <memory>

#include "Platform/Net/HttpFileServer.h"

class LocalHttpServer {
 public:
  std::unique_ptr<kes::HttpFileServer> localHttpServer;   // owned
  bool isHttpServerOn = false;   // true after a start that listens, false after a stop

  // The server on the port setting, with the Documents media root as root.
  LocalHttpServer();

  // With useCachesRoot the root becomes the Caches media root. A failed start
  // is logged, answers false and leaves isHttpServerOn false.
  bool startHttpServer(bool useCachesRoot);
  void stopHttpServer();

  // The port every new server listens on: 12345 unless a test sets another
  // (0 for any free port).
  static int port();
  static void setPort(int port);
  // The run configuration's "download": {"localServerPort": N} (1 to 65535)
  // becomes the port setting, so clients that run side by side on one
  // machine each play from their own server; without one it stays.
  static void applyConfiguredPort();
};
