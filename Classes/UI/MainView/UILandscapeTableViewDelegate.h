// Where the channel table hands a tapped card once its debounce is over: a
// title card opens its detail page, a live card starts playing. Optional;
// main thread; the table does not retain it.
#pragma once

#include <memory>

class ItemViewBase;

class UILandscapeTableViewDelegate {
 public:
  virtual ~UILandscapeTableViewDelegate() = default;

  virtual void pressMediaItem(const std::shared_ptr<ItemViewBase>& card) {}
  virtual void pressLiveItem(const std::shared_ptr<ItemViewBase>& card) {}
};
