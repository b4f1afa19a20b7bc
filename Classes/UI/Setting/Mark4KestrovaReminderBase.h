// The base of the rate-the-app reminder. doMarkRemind() shows the question a
// moment later when ifNeedMarkRemind() allows it; markNow() rates at once;
// checkVersion() starts the reminder afresh for a new application version.
// Subclasses decide when it is due and what the question looks like.
// Main thread only. Make reminders with std::make_shared; userInfo (what the
// caller passed, the player's super view) is not retained.
#pragma once

#include <memory>

#include "Classes/UI/Setting/Mark4KestrovaReminderInterface.h"
#include "Platform/UIKit/AlertViewDelegate.h"

class Mark4KestrovaReminderBase : public Mark4KestrovaReminderInterface,
                                  public kes::AlertViewDelegate,
                                  public std::enable_shared_from_this<Mark4KestrovaReminderBase> {
 public:
  static constexpr double kShowDelaySeconds = 0.1;

  std::weak_ptr<void> userInfo;

  void markNow(std::weak_ptr<void> info) override;
  void doMarkRemind(std::weak_ptr<void> info) override;
  void checkVersion() override;

  virtual bool ifNeedMarkRemind();   // the network is reachable
  virtual void markRemind() {}
  virtual void showAlertView() {}
  void markSuccess() override {}
  virtual void resetMark() {}
};
