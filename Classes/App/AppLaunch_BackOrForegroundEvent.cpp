/*
 * Ties downloads, ad materials and reports to the application's life cycle. On entering the
 * background it opens a background task if anything is still downloading and starts a timer that
 * ends the task and halts the downloads when time is up; on return it cancels the timer and
 * resumes them. In between, queue events from the download manager keep the idle timer off while
 * tasks run and restore the saved setting when the queue is done. init() must come first, since it
 * sets the download manager the other methods use.
 */
#include "Classes/App/AppLaunch_BackOrForegroundEvent.h"

#include "Classes/Download/DownloadManager.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/UI/Player/AdDataDistribute.h"
#include "Classes/UI/Player/AdMaterialManager.h"
#include "Classes/UI/Player/LocalTitlePlayer.h"
#include "Classes/UI/Player/PlayerUtil.h"
#include "Classes/UI/StatManager/BaseInfoReportManager.h"
#include "Classes/UI/StatManager/CrashReportDistribute.h"
#include "Classes/UI/StatManager/DownloadReportManager.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Platform/Foundation/RunLoop.h"

namespace {
// May be null; the two helpers below then change nothing and answer false.
kes::Application* application() { return kes::Application::sharedApplication(); }

void setIdleTimerDisabled(bool disabled) {
  if (auto* app = application()) app->setIdleTimerDisabled(disabled);
}

bool isIdleTimerDisabled() {
  auto* app = application();
  return app && app->isIdleTimerDisabled();
}
}  // namespace

void AppLaunch_BackOrForegroundEvent::init() {
  downloadManager = &DownloadManager::sharedInstance();
  // weak_from_this() is empty unless a shared_ptr already owns the handler, and no queue event
  // would then arrive.
  downloadManager->setQueueEventsDelegate(weak_from_this());
  downloadManager->listenToNetworkChanges();
  downloadManager->setReportManager(std::make_shared<DownloadReportManager>());
  // The players start, stop and address the local server through the download
  // manager; the download manager starts a downloaded task's player through
  // the hook the player side installs, and resumes its episodes when the ad
  // materials fetched first are done.
  PlayerUtil::setLocalPlayService(downloadManager->localPlay().shared_from_this());
  LocalTitlePlayer::install(*downloadManager);
  AdMaterialManager::sharedInstance().downCompletedDelegate = downloadManager->adDownCompletedHandle();
}

void AppLaunch_BackOrForegroundEvent::onAppFinishedLaunching() {
  AdDataDistribute::sharedInstance().loadAdStratagy(false);
  BaseInfoReportManager::sharedInstance().onStartBooting(1);
  doCrashReport();
}

// The distributor keeps itself alive while its uploads are in flight.
void AppLaunch_BackOrForegroundEvent::doCrashReport() { std::make_shared<CrashReportDistribute>()->uploadCrashInfo(); }

void AppLaunch_BackOrForegroundEvent::onAppDidEnterBackground() {
  // Gives back the setting saved at the last foreground entry, or false if there has been none.
  setIdleTimerDisabled(idleTimerDisabled);
  AdMaterialManager& materials = AdMaterialManager::sharedInstance();
  // Both questions are asked before anything is changed, since blocking the episodes below could
  // alter the second answer. With episodes running and no materials pending, only the background
  // task is taken.
  const bool materialsPending = materials.adDownloadingTaskExists();
  const bool mediaDownloading = isDownloadingMedia();
  if (materialsPending || mediaDownloading) {
    setBackgroundTask();
    if (materialsPending) {
      // Episodes wait until the materials are fetched; the download manager resumes them then.
      if (downloadManager) downloadManager->downloadADBlockTasks();
      materials.startDownloadThread();
    }
  }
  BaseInfoReportManager::sharedInstance().onAppHideBackground();
}

// A task still open from an earlier entry is ended first: only one
// identifier is kept, and every task begun must be ended.
void AppLaunch_BackOrForegroundEvent::setBackgroundTask() {
  auto* app = application();
  if (!app) return;
  stopBackgroundTask();
  std::weak_ptr<AppLaunch_BackOrForegroundEvent> weakSelf = weak_from_this();
  // Expiration ends the task but leaves the timer. If that fires later, stopBackgroundTask finds
  // no identifier and returns at once.
  bgTask = app->beginBackgroundTaskWithExpirationHandler([weakSelf] {
    if (auto self = weakSelf.lock()) self->stopBackgroundTask();
  });
  startBgTaskExpirationTimer();
}

void AppLaunch_BackOrForegroundEvent::startBgTaskExpirationTimer() {
  // Cancels an earlier timer, so that the full limit counts from this entry.
  killEndBgTaskTimer();
  std::weak_ptr<AppLaunch_BackOrForegroundEvent> weakSelf = weak_from_this();
  bgTaskExpirationTimer = kes::RunLoop::main().schedule(kBgTaskTimeLimitSeconds, true, [weakSelf] {
    if (auto self = weakSelf.lock()) self->onEndBgTaskTimer();
  });
}

// The timer may already be gone, so it is locked before use; calling this twice does no harm.
void AppLaunch_BackOrForegroundEvent::killEndBgTaskTimer() {
  if (auto timer = bgTaskExpirationTimer.lock()) timer->invalidate();
  bgTaskExpirationTimer.reset();
}

void AppLaunch_BackOrForegroundEvent::onEndBgTaskTimer() {
  // Invalidated on its first firing, so the time limit acts once for each background entry.
  killEndBgTaskTimer();
  stopBackgroundTask();
  if (!downloadManager) return;
  AdMaterialManager::sharedInstance().stopDownload();
  downloadManager->applicationDidEndBgTaskBlockDownload();
}

void AppLaunch_BackOrForegroundEvent::stopBackgroundTask() {
  if (bgTask == kes::BackgroundTaskInvalid) return;
  const kes::BackgroundTaskIdentifier ending = bgTask;
  // Forgotten before it is ended, so that a nested or repeated call cannot end the same task
  // twice.
  bgTask = kes::BackgroundTaskInvalid;
  if (auto* app = application()) app->endBackgroundTask(ending);
}

bool AppLaunch_BackOrForegroundEvent::isDownloadingMedia() const {
  return downloadManager && downloadManager->isDownloadingNow();
}

void AppLaunch_BackOrForegroundEvent::onAppWillEnterForeground() {
  // Must precede the resumed downloads: after a return at 100 s, a timer left running could stop
  // them 470 s later, with the user in the program.
  killEndBgTaskTimer();
  if (!CurrentNetType::netWorkAccessable())
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoNetwork, nullptr);
  // Read before downloads resume, because taskBreathing switches the idle timer off and that value
  // would otherwise be saved as the setting to restore.
  idleTimerDisabled = isIdleTimerDisabled();
  AdMaterialManager::sharedInstance().stopDownload();
  if (downloadManager) downloadManager->applicationWillEnterForegroundcontinueDownload();
  AdDataDistribute::sharedInstance().loadAdStratagy(true);
}

void AppLaunch_BackOrForegroundEvent::onApplicationDidBecomeActive(unsigned bootType) {
  BaseInfoReportManager& reports = BaseInfoReportManager::sharedInstance();
  reports.onStartBooting(bootType);
  reports.onAppEnterForeground();
}

void AppLaunch_BackOrForegroundEvent::taskBreathing() {
  if (!isIdleTimerDisabled()) setIdleTimerDisabled(true);
}

// Undoes taskBreathing by restoring the saved value, which need not be false.
void AppLaunch_BackOrForegroundEvent::tasksQueueComplete() { setIdleTimerDisabled(idleTimerDisabled); }

void AppLaunch_BackOrForegroundEvent::addNewTaskAndTurnToDownloading() { taskBreathing(); }
