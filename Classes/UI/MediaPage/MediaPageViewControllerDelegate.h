// Told by a detail page that its back button was pressed. The page does not
// close itself: the delegate takes it off the navigation stack.
#pragma once

class MediaPageViewController;

class MediaPageViewControllerDelegate {
 public:
  virtual ~MediaPageViewControllerDelegate() = default;
  virtual void didMediaPageViewControllerBackBtnClicked(MediaPageViewController& page) {}
};
