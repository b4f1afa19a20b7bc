// The transport's target: a service that reads a finished, failed or
// cancelled transfer. Called on the main run loop (a cancel asked from another
// thread is carried there too).
#pragma once

#include <memory>

class RequestEntity;

class NetworkDelegate {
 public:
  virtual ~NetworkDelegate() = default;
  virtual void NetworkReturn(const std::shared_ptr<RequestEntity>& request) = 0;
};
