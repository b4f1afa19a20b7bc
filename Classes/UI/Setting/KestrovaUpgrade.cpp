/*
 * Runs one upgrade check from the request to the opened address. The distributor reports back to
 * ReloadDataWithType(), which keeps the unescaped address, tests the remind record and shows the
 * alert; the button press then returns to this object. Both the distributor and the alert are
 * given only weak references to it, so something else must own it until the alert is answered.
 */
#include "Classes/UI/Setting/KestrovaUpgrade.h"

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/Common/KesAlertView.h"
#include "Classes/UI/Setting/UpgradeDateEntity.h"
#include "Classes/UI/Setting/UpgradeDistribute.h"
#include "Classes/UI/Setting/UpgradeEntity.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UrlEscape.h"
#include "Platform/UIKit/Application.h"

namespace {
constexpr int kUpgradeButton = 1;
}

void KestrovaUpgrade::doUpgrade() { checkIfNeedToUpgrade(); }

void KestrovaUpgrade::checkIfNeedToUpgrade() {
  if (!CurrentNetType::netWorkAccessable()) return;
  upgradeDistribute = std::make_shared<UpgradeDistribute>();
  upgradeDistribute->reloadDelegate = weak_from_this();
  upgradeDistribute->requestForUpgradeData();
}

bool KestrovaUpgrade::isRemindDue(kes::WallTime now) {
  auto record = UpgradeDateEntity::readFrom(KesFilePathManager::sharedInstance().upgradeFilePath());
  if (!record) return true;
  // The comparison is strict: a record exactly 259200 seconds old is not yet due, one a second
  // older is.
  return kes::Date::intervalBetween(now, record->remindDate) > kRemindIntervalSeconds;
}

void KestrovaUpgrade::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  if (!entity || entity->dataType != static_cast<int>(UpgradeDistribute::kRequestType)) return;
  auto model = upgradeDistribute ? upgradeDistribute->upgradeEntity : nullptr;
  // An answer flagged "prompt" passes even without an address; the alert is then shown, but
  // pressing its upgrade button only logs.
  if (!model || (model->flag != "prompt" && model->url.empty())) {
    kes::Log::line("The current is newest vervion!");
    return;
  }
  upgradeUrl = kes::UrlEscape::unescape(model->url);
  const kes::WallTime now = kes::Date::now();
  if (!isRemindDue(now)) return;
  offer(model->version);
  // Written when the offer is shown, not when it is answered, so an ignored alert also waits out
  // the interval.
  UpgradeDateEntity record;
  record.remindDate = now;
  if (!record.writeTo(KesFilePathManager::sharedInstance().upgradeFilePath()))
    kes::Log::line("The upgrade remind record could not be written");
}

void KestrovaUpgrade::offer(const std::string& version) {
  alertView = KesAlertView::initWithType(4, weak_from_this(), version);
  if (alertView) alertView->show();
}

bool KestrovaUpgrade::openOfferedAddress(kes::AlertView& alert, int buttonIndex,
                                         const std::optional<std::string>& upgradeUrl) {
  if (buttonIndex != kUpgradeButton) {
    kes::Log::line(alert.buttonTitleAtIndex(buttonIndex) + " was selected.");
    return false;
  }
  if (!upgradeUrl || upgradeUrl->empty()) {
    kes::Log::line("upgrade fail!");
    return false;
  }
  if (auto* application = kes::Application::sharedApplication()) application->openURL(*upgradeUrl);
  return true;
}

void KestrovaUpgrade::alertViewClickedButtonAtIndex(kes::AlertView& alert, int buttonIndex) {
  if (!openOfferedAddress(alert, buttonIndex, upgradeUrl)) return;
  KesFilePathManager::sharedInstance().deleteUpgradeFile("UpgradeDate");
}
