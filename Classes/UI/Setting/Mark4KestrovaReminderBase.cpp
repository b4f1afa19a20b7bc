/*
 * Holds the timing and version steps that the reminder's subclasses fill in. doMarkRemind() asks
 * ifNeedMarkRemind() after the delay, so the answer reflects that moment, while checkVersion()
 * clears the subclass's state through resetMark() before it stores the new version.
 */
#include "Classes/UI/Setting/Mark4KestrovaReminderBase.h"

#include "Classes/UI/Setting/PreferenceManager.h"
#include "Classes/Utility/AppInfomation.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/RunLoop.h"

void Mark4KestrovaReminderBase::markNow(std::weak_ptr<void> info) {
  userInfo = std::move(info);
  markRemind();
}

void Mark4KestrovaReminderBase::doMarkRemind(std::weak_ptr<void> info) {
  userInfo = std::move(info);
  std::weak_ptr<Mark4KestrovaReminderBase> weakSelf = weak_from_this();
  // The timer holds the reminder weakly; if it is gone when the delay ends, the question is
  // dropped.
  kes::RunLoop::main().schedule(kShowDelaySeconds, false, [weakSelf] {
    auto self = weakSelf.lock();
    if (self && self->ifNeedMarkRemind()) self->showAlertView();
  });
}

void Mark4KestrovaReminderBase::checkVersion() {
  PreferenceManager& store = PreferenceManager::getInstance();
  const std::string current = AppInfomation::getAppVersion();
  if (auto cfg = store.markReminderCfg()) {
    auto stored = cfg->find("appVersion");
    if (stored != cfg->end() && stored->is_string() && *stored == current) return;
  }
  resetMark();
  if (auto cfg = store.markReminderCfg()) (*cfg)["appVersion"] = current;
  store.synchronize();
}

bool Mark4KestrovaReminderBase::ifNeedMarkRemind() { return CurrentNetType::netWorkAccessable(); }
