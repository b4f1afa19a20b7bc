// What the photo viewer's two pagers share: the black paging strip without
// indicators, and keeping only the pages in view, made when they come into
// view and dropped when they leave it. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "Platform/UIKit/ScrollView.h"

class PhotoPager {
 public:
  PhotoPager() = delete;

  static void setUp(kes::ScrollView& strip, double pageWidth, int pageCount) {
    strip.setBackgroundColor(kes::Color::blackColor());
    strip.setPagingEnabled(true);
    strip.setShowsHorizontalScrollIndicator(false);
    strip.setShowsVerticalScrollIndicator(false);
    strip.setContentSize({pageWidth * pageCount, strip.frame().height()});
  }

  // Drops the pages outside first..last from their superview and makes the
  // missing ones; `make` adds the page it makes to the strip.
  template <class Page>
  static void keepPages(std::map<int, std::shared_ptr<Page>>& pages, int first, int last,
                        const std::function<std::shared_ptr<Page>(int)>& make) {
    for (auto it = pages.begin(); it != pages.end();) {
      if (it->first < first || it->first > last) {
        it->second->removeFromSuperview();
        it = pages.erase(it);
      } else {
        ++it;
      }
    }
    for (int i = first; i <= last; ++i)
      if (!pages.count(i)) pages[i] = make(i);
  }
};
