// What a scroll view tells the object that follows its scrolling (a screen
// or a table's owner). Every operation is optional. Called on the main
// thread, synchronously, while the scroll view changes.
#pragma once

namespace kes {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;

  // After every change of the content offset, whatever made it.
  virtual void scrollViewDidScroll(ScrollView& scrollView) {}
  virtual void scrollViewWillBeginDragging(ScrollView& scrollView) {}
  // willDecelerate: the content goes on moving (a flick, a bounce back, the
  // way to the nearest page); scrollViewDidEndDecelerating follows then.
  virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate) {}
  virtual void scrollViewWillBeginDecelerating(ScrollView& scrollView) {}
  // Only after a user's drag; never after setContentOffset().
  virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) {}
  // After setContentOffset(offset, true) has arrived.
  virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) {}
};

}  // namespace kes
