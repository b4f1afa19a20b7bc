// The manual upgrade check of the about panel: asks the update server and
// either offers the new version (no remind interval, no record) or tells the
// user the installed version is the newest. Tells the user when there is no
// network, and when the check failed (prompt 3), so a failure never reads as
// "up to date". Main thread only. Make it with std::make_shared; the about panel
// keeps it until its alert is answered.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Platform/UIKit/AlertViewDelegate.h"

class KesAlertView;
class UpgradeDistribute;

class CheckUpdate : public UIReloadDataDelegate,
                    public kes::AlertViewDelegate,
                    public std::enable_shared_from_this<CheckUpdate> {
 public:
  std::shared_ptr<UpgradeDistribute> upgradeDistribute;
  std::optional<std::string> upgradeUrl;   // the unescaped address of the offer
  std::shared_ptr<KesAlertView> alertView; // the last offer shown

  void checkUpgrade();
  void checkNewVersion();

  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;
  void alertViewClickedButtonAtIndex(kes::AlertView& alertView, int buttonIndex) override;
};
