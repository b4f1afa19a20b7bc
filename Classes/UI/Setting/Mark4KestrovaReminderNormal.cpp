/*
 * Decides when the rating question is due and turns its three buttons into stored state. Each of
 * those answers reaches the "VersionNormal" branch through store(), and ifNeedMarkRemind() reads
 * the branch back next time: rated or refused ends the asking, a later date postpones it, and a
 * missing branch or date counts as due.
 */
#include "Classes/UI/Setting/Mark4KestrovaReminderNormal.h"

#include <chrono>

#include "Classes/Common/KesAlertView.h"
#include "Classes/UI/Setting/KesReviewSettings.h"
#include "Classes/UI/Setting/PreferenceManager.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/Application.h"

namespace {

// A key that is missing or not a boolean reads as false, so a damaged entry does not silence the
// question.
bool flagIsSet(const kes::Json& cfg, const char* key) {
  auto it = cfg.find(key);
  return it != cfg.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

bool Mark4KestrovaReminderNormal::isRemindDateDue(const std::string& text, kes::WallTime now) {
  if (text.empty()) return true;
  auto day = kes::DateFormatter::parse(text, kRemindDatePattern);
  return !day || *day <= now;
}

bool Mark4KestrovaReminderNormal::ifNeedMarkRemind() {
  if (!CurrentNetType::netWorkAccessable()) return false;
  auto cfg = PreferenceManager::getInstance().markReminderCfg();
  if (!cfg) return true;
  if (flagIsSet(*cfg, "alreadyMarked") || flagIsSet(*cfg, "userRefused")) return false;
  auto next = cfg->find("nexDate4Remind");
  if (next == cfg->end() || !next->is_string()) return true;
  return isRemindDateDue(next->get<std::string>(), kes::Date::now());
}

void Mark4KestrovaReminderNormal::showAlertView() {
  alertView = KesAlertView::initWithType(6, weak_from_this());
  if (alertView) alertView->show();
}

void Mark4KestrovaReminderNormal::alertViewClickedButtonAtIndex(kes::AlertView&, int buttonIndex) {
  switch (buttonIndex) {
    case kCancelButton: delayMarkTime(); break;
    // markNow() in the base class leads back to markRemind() here; the empty argument also clears
    // userInfo.
    case kMarkButton: markNow({}); break;
    case kNeverButton: donotRemindAnyMore(); break;
    default: break;
  }
}

void Mark4KestrovaReminderNormal::delayMarkTime() {
  // Formatting drops the time of day, so the wait can be shorter than seven full days: a press at
  // 15:00 on 2024/05/01 stores 2024/05/08, due from midnight, 6 days and 9 hours later.
  const auto later = kes::Date::now() + std::chrono::seconds(static_cast<long long>(kDelayMarkSeconds));
  store("nexDate4Remind", kes::DateFormatter::format(later, kRemindDatePattern));
}

void Mark4KestrovaReminderNormal::markRemind() {
  openWebSite();
  markSuccess();
}

// A link that cannot be opened still counts as rated.
void Mark4KestrovaReminderNormal::openWebSite() {
  const std::string link = KesReviewSettings::shared().storeReviewLink();
  auto* application = kes::Application::sharedApplication();
  if (!application || !application->openURL(link)) kes::Log::line("The store review page could not be opened");
}

void Mark4KestrovaReminderNormal::markSuccess() { store("alreadyMarked", true); }

void Mark4KestrovaReminderNormal::donotRemindAnyMore() { store("userRefused", true); }

// Changes the copy in memory only; checkVersion() adds the version and then writes the file.
void Mark4KestrovaReminderNormal::resetMark() {
  auto cfg = PreferenceManager::getInstance().markReminderCfg();
  if (!cfg) return;
  (*cfg)["alreadyMarked"] = false;
  (*cfg)["userRefused"] = false;
  (*cfg)["nexDate4Remind"] = "";
}

void Mark4KestrovaReminderNormal::store(const char* key, const kes::Json& value) {
  PreferenceManager& preferences = PreferenceManager::getInstance();
  auto cfg = preferences.markReminderCfg();
  if (!cfg) return;
  (*cfg)[key] = value;
  preferences.synchronize();
}
