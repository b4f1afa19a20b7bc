// A detail page's delegate for an opener that keeps the page itself: the
// page keeps its delegate for its life, so an opener that also keeps the page
// hands it this forwarder, which holds the opener weakly, and the two do not
// keep each other alive.
#pragma once

#include <memory>
#include <utility>

#include "Classes/UI/MediaPage/MediaPageViewControllerDelegate.h"

class WeakMediaPageDelegate : public MediaPageViewControllerDelegate {
 public:
  explicit WeakMediaPageDelegate(std::weak_ptr<MediaPageViewControllerDelegate> opener) : opener_(std::move(opener)) {}

  void didMediaPageViewControllerBackBtnClicked(MediaPageViewController& page) override {
    if (auto opener = opener_.lock()) opener->didMediaPageViewControllerBackBtnClicked(page);
  }

 private:
  std::weak_ptr<MediaPageViewControllerDelegate> opener_;
};
