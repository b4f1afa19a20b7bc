/*
 * Keeps one list of observer entries under a mutex and delivers a post in two phases: matching
 * handlers are copied under the lock, then called after it is released. Handlers can therefore
 * add, remove or post without deadlock. They run in the order they were added, and entries whose
 * owner has died are dropped at the next post.
 */
#include "Platform/Foundation/NotificationCenter.h"

#include <algorithm>

namespace kes {

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter* center = new NotificationCenter();
  return *center;
}

unsigned long NotificationCenter::addObserver(std::weak_ptr<void> owner, const std::string& name,
                                              Handler handler, std::shared_ptr<void> object) {
  std::lock_guard<std::mutex> lock(mutex_);
  unsigned long token = nextToken_++;
  // Removal by owner compares this raw address; it is null if the owner has already expired here.
  const void* key = owner.lock().get();
  entries_.push_back(Entry{token, std::move(owner), key, name, object, object != nullptr, std::move(handler)});
  return token;
}

void NotificationCenter::removeObserver(unsigned long token) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
}

void NotificationCenter::removeObserver(const void* owner) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(entries_, [owner](const Entry& e) { return e.ownerKey == owner; });
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(entries_, [&](const Entry& e) { return e.ownerKey == owner && e.name == name; });
}

void NotificationCenter::post(const std::string& name, std::shared_ptr<void> object, Json userInfo) {
  std::vector<std::pair<std::shared_ptr<void>, Handler>> targets;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(entries_, [](const Entry& e) { return e.owner.expired(); });
    for (auto& e : entries_) {
      if (!e.name.empty() && e.name != name) continue;
      if (e.filtersObject && e.object.lock() != object) continue;
      // The strong reference keeps the owner alive until the handlers have run. The targets are a
      // snapshot: a handler removed during this post is still called.
      if (auto alive = e.owner.lock()) targets.emplace_back(alive, e.handler);
    }
  }
  Notification note{name, std::move(object), std::move(userInfo)};
  for (auto& [owner, handler] : targets) handler(note);
}

void NotificationCenter::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
}

}  // namespace kes
