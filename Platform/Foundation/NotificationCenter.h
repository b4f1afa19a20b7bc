// Named notifications inside the program, delivered synchronously on the
// posting thread (the main loop in practice). An observer is tied to the
// lifetime of an owner object: once the owner is gone it is never called.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Foundation/JsonValue.h"

namespace kes {

struct Notification {
  std::string name;
  std::shared_ptr<void> object;   // the sender, or what it hands along
  Json userInfo;                  // null when none
};

class NotificationCenter {
 public:
  static NotificationCenter& defaultCenter();

  using Handler = std::function<void(const Notification&)>;
  // Returns a token for removeObserver(). An empty name observes every name.
  // object, when set, filters on the posting object.
  unsigned long addObserver(std::weak_ptr<void> owner, const std::string& name, Handler handler,
                            std::shared_ptr<void> object = nullptr);
  void removeObserver(unsigned long token);
  void removeObserver(const void* owner);                          // every entry of that owner
  void removeObserver(const void* owner, const std::string& name);

  void post(const std::string& name, std::shared_ptr<void> object = nullptr, Json userInfo = nullptr);
  void reset();

 private:
  struct Entry {
    unsigned long token;
    std::weak_ptr<void> owner;
    const void* ownerKey;
    std::string name;
    std::weak_ptr<void> object;
    bool filtersObject;
    Handler handler;
  };
  std::mutex mutex_;
  std::vector<Entry> entries_;
  unsigned long nextToken_ = 1;
};

}  // namespace kes
