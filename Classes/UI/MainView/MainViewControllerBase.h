// What the menu manager knows of the main screen controller: the filter
// entries it calls after a saved combination is applied. The main screen
// derives from it and registers itself with MenuManager; others that reach
// the main screen through MenuManager cast to the controller they need.
// Main thread only.
#pragma once

#include <memory>

#include "Platform/Foundation/JsonValue.h"

class MainViewMenuButtonView;

class MainViewControllerBase {
 public:
  virtual ~MainViewControllerBase() = default;

  // Reloads the current channel's list page from its first page with these
  // filter parameters (type key -> choice key).
  virtual void sendFilterDic(const kes::Json& filterDic) {}
  // Redraws the channel title with the chosen filters.
  virtual void refreashFilterTitleMenu() {}
  // Forgets the chosen filters and shows the channel's title alone.
  virtual void resetMainViewTitle() {}
  // The menu bar, whose selection a closing filter panel clears; none when
  // the screen has no bar.
  virtual std::shared_ptr<MainViewMenuButtonView> getMainViewMenuButtonView() const { return nullptr; }
};
