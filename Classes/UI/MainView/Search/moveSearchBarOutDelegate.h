// Told by the keyword tips list that a tip was chosen: the search panel
// closes itself and the menu slides away. Main thread.
#pragma once

class moveSearchBarOutDelegate {
 public:
  virtual ~moveSearchBarOutDelegate() = default;
  virtual void searchMenuViewMoveRight() = 0;
};
