// The unread count of the highlights channel: set by the unread check when
// the application returns to the foreground, cleared when the channel is
// opened, shown as the badge of the highlights row. Main thread only; not stored.
#pragma once

class SelectiveChannelUnReadNotifyController {
 public:
  static SelectiveChannelUnReadNotifyController& sharedInstance();

  int unReadNum() const { return unReadNum_; }
  void setUnReadNum(int count) { unReadNum_ = count; }

 private:
  SelectiveChannelUnReadNotifyController() = default;
  int unReadNum_ = 0;
};
