// What an alert view tells its delegate about the button that ends it.
// Every operation is optional. Main thread; the alert does not retain its
// delegate and locks it for each call, so a delegate that is gone hears
// nothing.
#pragma once

namespace kes {

class AlertView;

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;

  // A button was tapped (not sent for a dismissal by code).
  virtual void alertViewClickedButtonAtIndex(AlertView& alertView, int buttonIndex) {}
  virtual void alertViewWillDismissWithButtonIndex(AlertView& alertView, int buttonIndex) {}
  // The alert has left the screen.
  virtual void alertViewDidDismissWithButtonIndex(AlertView& alertView, int buttonIndex) {}
};

}  // namespace kes
