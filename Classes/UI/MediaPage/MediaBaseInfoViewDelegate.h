// Told by the header card when its watch or download button is pressed.
#pragma once

class MediaBaseInfoView;

class MediaBaseInfoViewDelegate {
 public:
  virtual ~MediaBaseInfoViewDelegate() = default;
  virtual void didMediaBaseInfoViewWatchBtnClicked(MediaBaseInfoView& view) {}
  virtual void didMediaBaseInfoViewDownLoadBtnClicked(MediaBaseInfoView& view) {}
};
