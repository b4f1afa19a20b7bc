// The daily usage log: lines are buffered in memory and written to the day's
// file in Documents/"Log" every 1800 s and when the application enters the
// background. Each return to the foreground with the network up asks whether
// this device may upload; when it may, every finished day's log is zipped and
// the archives are uploaded newest first, one at a time, each deleted once the
// server answers "1". Logs seven days old are deleted unsent.
// A daily local notice at 23:59:59 (armed with the timer, cancelled on entering
// the background) flushes the lines into the day's file before the day ends.
// Thread: main thread only (lines, timer, flush, answers and passes). A
// process-wide singleton.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/UIKit/LocalNotification.h"

class StatDistribute;
namespace kes {
class Timer;
}

class KestrovaStatManager : public UIReloadDataDelegate, public std::enable_shared_from_this<KestrovaStatManager> {
 public:
  static constexpr double kFlushInterval = 1800.0;
  static constexpr double kOldLogAge = 604800.0;

  static constexpr int kDailyNoticeHour = 23, kDailyNoticeMinute = 59, kDailyNoticeSecond = 59;
  static constexpr const char* kDailyNoticeKind = "usageLogDailyFlush";

  // The singleton; every call arms the flush timer and the daily notice when
  // they are not armed.
  static std::shared_ptr<KestrovaStatManager> sharedKestrovaStatManager();

  std::vector<std::string> arrayAllStat;
  std::vector<std::string> needUploadFileArray;
  std::optional<kes::LocalNotification> notification;   // the armed daily notice
  std::shared_ptr<kes::Timer> timer;
  std::shared_ptr<StatDistribute> distribute;

  void insertKestrovaStatWithString(const std::string& line);
  void arrayWriteToFile(std::optional<kes::WallTime> date = std::nullopt);
  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;
  void nextContinue();

  // The application's local-notice handler hands every due notice here.
  static bool isDailyNotice(const kes::LocalNotification& notice);
  void dailyNoticeFired();

  void applicationDidEnterBackground();
  void applicationWillEnterForeground();

  static std::string logFolder();
  static std::string logFileNameForDate(kes::WallTime date);

  // Tests: forget the buffered lines, the pass, the permission and the timer.
  void resetForTesting();

 private:
  KestrovaStatManager() = default;
  void subscribe();
  void armTimer();
  void armDailyNotice();
  void uploadFirst();
  void uploadAnswered(const std::string& path, bool stored);
};
