/*
 * Connects the application to push notices: it answers registration requests with this machine's
 * device token and passes each notice from the transport to the application. The handlers capture
 * nothing of this object and look the application up when they run, so a task still queued after
 * stop() holds no dangling pointer.
 */
#include "Platform/Push/PushService.h"

#include <mutex>
#include <random>

#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Application.h"

namespace kes {

namespace {

constexpr const char* kTokenFile = "push-device-token";

std::string tokenPath() {
  return FileManager::join(FileManager::deletingLastComponent(AppFolders::documents()), kTokenFile);
}

std::string randomBytes(size_t count) {
  std::random_device source;
  std::string bytes(count, '\0');
  for (auto& b : bytes) b = static_cast<char>(source() & 0xff);
  return bytes;
}

}  // namespace

PushService::~PushService() { stop(); }

std::string PushService::deviceToken() {
  static std::mutex lock;
  // Held across reading and writing, so two threads that register at once on a fresh home cannot
  // make two different tokens.
  std::lock_guard<std::mutex> hold(lock);
  const std::string path = tokenPath();
  // A file of any other length is treated as missing and replaced.
  if (auto kept = FileManager::readFile(path); kept && kept->size() == kTokenBytes) return *kept;
  std::string token = randomBytes(kTokenBytes);
  if (!FileManager::writeFileAtomically(path, token)) Log::line("push: cannot keep the device token in " + path);
  return token;
}

bool PushService::start() {
  app_.setRemoteRegistrationHandler([](unsigned types) {
    // Fetched on the thread that asked, file access included; just the delivery is moved to the
    // main loop.
    std::string token = deviceToken();
    RunLoop::main().post([token = std::move(token)] {
      if (Application* app = Application::sharedApplication()) app->didRegisterForRemoteNotifications(token);
    });
  });
  return transport_.listen([](const Json& notice) {
    Log::line("push: notice received");
    if (Application* app = Application::sharedApplication()) app->didReceiveRemoteNotification(notice);
  });
}

void PushService::stop() {
  transport_.stop();
}

}  // namespace kes
