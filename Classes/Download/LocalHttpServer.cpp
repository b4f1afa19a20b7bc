/*
 * Keeps one process-wide port setting and wraps an embedded file server that reads it at
 * construction, so a later setPort reaches only wrappers made afterwards.
 */
#include "Classes/Download/LocalHttpServer.h"

#include <atomic>

#include "Classes/Utility/KesServerSettings.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Foundation/Log.h"

namespace {
std::atomic<int> configuredPort{kes::HttpFileServer::kDefaultPort};
}

int LocalHttpServer::port() { return configuredPort.load(); }

void LocalHttpServer::setPort(int port) { configuredPort.store(port); }

void LocalHttpServer::applyConfiguredPort() {
  const long long port = kes::JsonValue::integer(KesServerSettings::configurationSection("download"), "localServerPort");
  // A number outside 1 to 65535 leaves the setting alone: 0 and 70000 are both ignored here, while
  // setPort itself checks nothing.
  if (port >= 1 && port <= 65535) setPort(static_cast<int>(port));
}

LocalHttpServer::LocalHttpServer() : localHttpServer(std::make_unique<kes::HttpFileServer>()) {
  localHttpServer->setPort(port());
  localHttpServer->setDocumentRoot(KesFilePathManager::sharedInstance().mediaRootDirectory());
}

bool LocalHttpServer::startHttpServer(bool useCachesRoot) {
  // Passing false does not choose the Documents root; it keeps the root set last, which is the
  // Documents one until a call with true.
  if (useCachesRoot) localHttpServer->setDocumentRoot(KesFilePathManager::sharedInstance().mediaRootDirectoryOther());
  if (!localHttpServer->isRunning()) {
    localHttpServer->stop();
    std::string error;
    if (!localHttpServer->start(error))
      kes::Log::format("Error starting HTTP Server!Error Message:%s", error.c_str());
  }
  isHttpServerOn = localHttpServer->isRunning();
  return isHttpServerOn;
}

void LocalHttpServer::stopHttpServer() {
  localHttpServer->stop();
  isHttpServerOn = false;
}
