// Makes and removes the search results page that slides in over the main
// screen. For now it only knows how to drop the page: pop the main
// navigation stack to its root without animation. Main thread only.
#pragma once

class SearchResultFactory {
 public:
  SearchResultFactory() = delete;

  // Pops the main screen's navigation stack to the root without animation
  // and forgets the results page; nothing without a navigation controller.
  static void doRealPopSRViewController();
};
