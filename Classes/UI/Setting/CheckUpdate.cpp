/*
 * Runs one manual upgrade check from press to answer. checkNewVersion sends the request through a
 * distributor, which reports back to ReloadDataWithType; that reads the distributor's model and
 * shows either an offer or a prompt. The offer's address is kept in upgradeUrl until the alert's
 * button handler uses it, so this object must live until then.
 */
#include "Classes/UI/Setting/CheckUpdate.h"

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/Common/KesAlertView.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/UI/Setting/KestrovaUpgrade.h"
#include "Classes/UI/Setting/UpgradeDistribute.h"
#include "Classes/UI/Setting/UpgradeEntity.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UrlEscape.h"

namespace {
constexpr int kCancelledState = 2;
}  // namespace

void CheckUpdate::checkUpgrade() { checkNewVersion(); }

void CheckUpdate::checkNewVersion() {
  if (!CurrentNetType::netWorkAccessable()) {
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoNetwork);
    return;
  }
  upgradeDistribute = std::make_shared<UpgradeDistribute>();
  // The delegate is set before the request goes out, so that even an outcome reported at once
  // finds its listener.
  upgradeDistribute->reloadDelegate = weak_from_this();
  upgradeDistribute->requestForUpgradeData();
}

void CheckUpdate::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  if (!entity || entity->dataType != static_cast<int>(UpgradeDistribute::kRequestType)) return;
  // This test must precede the model test: a cancelled request without a model would otherwise be
  // shown to the user as a failed connection.
  if (entity->returnType == kCancelledState) return;
  auto model = upgradeDistribute ? upgradeDistribute->upgradeEntity : nullptr;
  if (!model) {
    // The user asked: a check that could not be made must not pass for "up to date".
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::ConnectionFailed);
    kes::Log::line("The update check failed");
    return;
  }
  // A version text alone is enough for an offer and outranks the flag: flag "none" with version
  // "2.1" still shows the alert.
  if (model->flag == "prompt" || !model->version.empty()) {
    // Stored before the alert is shown, because the button handler reads it from here.
    upgradeUrl = kes::UrlEscape::unescape(model->url);
    alertView = KesAlertView::initWithType(4, weak_from_this(), model->version);
    if (alertView) alertView->show();
  } else if (model->flag == "none") {
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NewestVersion);
    kes::Log::line("The current is newest vervion!");
  }
}

void CheckUpdate::alertViewClickedButtonAtIndex(kes::AlertView& alert, int buttonIndex) {
  KestrovaUpgrade::openOfferedAddress(alert, buttonIndex, upgradeUrl);
}
