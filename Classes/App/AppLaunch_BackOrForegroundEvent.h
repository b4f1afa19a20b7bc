// The application-event handler: what launching, the background and the
// foreground mean to the other services. It starts the ad-strategy load, the
// boot record and the crash-report upload at launch; holds the background
// task (limited by its own 570 s timer) that lets ad materials and episode
// downloads go on after the user leaves; and switches the idle timer while
// downloads run, as the download manager's queue events tell it.
// The application delegate owns it. Make it with std::make_shared and then
// init(). Main thread only: the system callbacks, the timer, the expiration
// handler and the queue events all arrive there.
#pragma once

#include <memory>

#include "Classes/Download/DownloadEventsDelegate.h"
#include "Platform/Foundation/Timer.h"
#include "Platform/UIKit/Application.h"

class DownloadManager;

class AppLaunch_BackOrForegroundEvent : public DownloadEventsDelegate,
                                        public std::enable_shared_from_this<AppLaunch_BackOrForegroundEvent> {
 public:
  static constexpr double kBgTaskTimeLimitSeconds = 570.0;

  DownloadManager* downloadManager = nullptr;                      // process-wide; not owned
  kes::BackgroundTaskIdentifier bgTask = kes::BackgroundTaskInvalid;
  std::weak_ptr<kes::Timer> bgTaskExpirationTimer;                 // the run loop holds it
  bool idleTimerDisabled = false;                                  // the saved idle-timer setting

  // Registers with the download manager for its queue events.
  void init();

  void onAppFinishedLaunching();
  void doCrashReport();
  void onAppDidEnterBackground();
  void setBackgroundTask();
  void startBgTaskExpirationTimer();
  void killEndBgTaskTimer();
  void onEndBgTaskTimer();
  void stopBackgroundTask();
  bool isDownloadingMedia() const;
  void onAppWillEnterForeground();
  void onApplicationDidBecomeActive(unsigned bootType);

  void taskBreathing() override;
  void tasksQueueComplete() override;
  void addNewTaskAndTurnToDownloading() override;
};
