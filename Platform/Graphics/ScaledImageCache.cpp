/*
 * Hangs a list of scaled copies on a Cairo surface as user data and looks them up by size and
 * caps. The list holds one reference to each copy, and find hands out another that its caller must
 * release. Order in the list is the order of use, which keep relies on when it drops copies from
 * the front.
 */
#include "Platform/Graphics/ScaledImageCache.h"

#include <cairo.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace kes {

namespace {

struct Copies {
  struct Entry {
    ScaledImageCache::Key key;
    cairo_surface_t* surface;
  };
  std::vector<Entry> entries;   // oldest first
  ~Copies() {
    for (auto& e : entries) cairo_surface_destroy(e.surface);
  }
};

// Cairo tells user data apart by the address of the key, so its content does not matter.
const cairo_user_data_key_t kCopiesKey = {};

std::mutex& lock() {
  static std::mutex mutex;
  return mutex;
}

// Caps count only when both keys have them; without caps, differing insets are ignored.
bool same(const ScaledImageCache::Key& a, const ScaledImageCache::Key& b) {
  return a.width == b.width && a.height == b.height && a.hasCaps == b.hasCaps && (!a.hasCaps || a.caps == b.caps);
}

Copies* copiesOf(cairo_surface_t* source) { return static_cast<Copies*>(cairo_surface_get_user_data(source, &kCopiesKey)); }

// Cairo calls this when the source surface dies or its user data is replaced. It must not take the
// lock, because forget already holds it at that moment.
void destroyCopies(void* data) { delete static_cast<Copies*>(data); }

}  // namespace

cairo_surface_t* ScaledImageCache::find(cairo_surface_t* source, const Key& key) {
  std::lock_guard<std::mutex> guard(lock());
  Copies* copies = copiesOf(source);
  if (!copies) return nullptr;
  auto& entries = copies->entries;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!same(entries[i].key, key)) continue;
    // Moves the hit to the back as the most recently used: A B C becomes B C A when A is found.
    std::rotate(entries.begin() + static_cast<long>(i), entries.begin() + static_cast<long>(i) + 1, entries.end());
    return cairo_surface_reference(entries.back().surface);
  }
  return nullptr;
}

bool ScaledImageCache::hasOtherSizes(cairo_surface_t* source, const Key& key) {
  std::lock_guard<std::mutex> guard(lock());
  Copies* copies = copiesOf(source);
  if (!copies) return false;
  for (auto& e : copies->entries)
    if (e.key.hasCaps == key.hasCaps && !same(e.key, key)) return true;
  return false;
}

void ScaledImageCache::keep(cairo_surface_t* source, const Key& key, cairo_surface_t* copy) {
  std::lock_guard<std::mutex> guard(lock());
  Copies* copies = copiesOf(source);
  if (!copies) {
    copies = new Copies;
    if (cairo_surface_set_user_data(source, &kCopiesKey, copies, destroyCopies) != CAIRO_STATUS_SUCCESS) {
      // Cairo did not take the list over, so it is freed here and the copy is simply not kept.
      delete copies;
      return;
    }
  }
  auto& entries = copies->entries;
  entries.push_back({key, cairo_surface_reference(copy)});
  auto bytes = [](const Copies::Entry& e) { return 4L * e.key.width * e.key.height; };
  long total = 0;
  for (const auto& e : entries) total += bytes(e);
  // The newest copy stays even when it alone is over the byte limit. At 4 bytes a pixel, two
  // copies of 2000 x 1000 take 16,000,000 bytes and fit in 16,777,216; a third pushes the oldest
  // out.
  while (entries.size() > 1 && (entries.size() > static_cast<size_t>(kSizesPerPicture) || total > kBytesPerPicture)) {
    total -= bytes(entries.front());
    cairo_surface_destroy(entries.front().surface);
    entries.erase(entries.begin());
  }
}

void ScaledImageCache::forget(cairo_surface_t* source) {
  std::lock_guard<std::mutex> guard(lock());
  // Replacing the data with null makes Cairo run destroyCopies on the old list.
  if (copiesOf(source)) cairo_surface_set_user_data(source, &kCopiesKey, nullptr, nullptr);
}

}  // namespace kes
