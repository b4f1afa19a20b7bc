// The automatic upgrade check at launch. It asks the update server, and when
// a newer version is offered shows the new-version alert at most once every
// three days (the remind record Documents/"UpgradeDate" holds when it last
// did). Accepting opens the offered address outside the program and deletes
// the record, so the next launch offers again at once.
// Main thread only. Make it with std::make_shared; its owner (the application
// delegate) keeps it until its alert is answered.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/UIKit/AlertViewDelegate.h"

class KesAlertView;
class UpgradeDistribute;

class KestrovaUpgrade : public UIReloadDataDelegate,
                        public kes::AlertViewDelegate,
                        public std::enable_shared_from_this<KestrovaUpgrade> {
 public:
  static constexpr double kRemindIntervalSeconds = 259200;

  std::shared_ptr<UpgradeDistribute> upgradeDistribute;
  std::optional<std::string> upgradeUrl;   // the unescaped address of the offer
  std::shared_ptr<KesAlertView> alertView; // the last offer shown

  void doUpgrade();
  void checkIfNeedToUpgrade();
  // Due when there is no readable record or it is older than the interval.
  static bool isRemindDue(kes::WallTime now);
  // What both upgrade checks do with a press on their offer: the upgrade
  // button opens the offered address outside the program. Answers whether it
  // did; any other button, or no address, is only logged.
  static bool openOfferedAddress(kes::AlertView& alert, int buttonIndex,
                                 const std::optional<std::string>& upgradeUrl);

  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;
  void alertViewClickedButtonAtIndex(kes::AlertView& alertView, int buttonIndex) override;

 private:
  void offer(const std::string& version);
};
