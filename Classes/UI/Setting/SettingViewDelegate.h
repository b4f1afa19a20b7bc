// What the feedback and about pages ask of the settings panel when their
// back button is pressed: bring the row list back, then park the page.
#pragma once

class SettingViewDelegate {
 public:
  virtual ~SettingViewDelegate() = default;
  virtual void moveSettingViewRight() {}
  virtual void moveFeedBackViewRight() {}
  virtual void moveAboutViewRight() {}
};
