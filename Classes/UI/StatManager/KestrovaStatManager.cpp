/*
 * Buffers usage lines, flushes them into one file per day and sends finished days to the server.
 * Lines gather in arrayAllStat until the timer, the daily notice or the move to the background
 * calls arrayWriteToFile. Uploading is a chain of callbacks: the return to the foreground asks for
 * permission, the answer reaches ReloadDataWithType, nextContinue rebuilds needUploadFileArray
 * from the folder, and each stored archive triggers the next upload. The folder is the lasting
 * record and the array just the current pass, so whatever was not sent is found again by a later
 * pass.
 */
#include "Classes/UI/StatManager/KestrovaStatManager.h"

#include <algorithm>

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/UI/StatManager/LogFileInfoEntity.h"
#include "Classes/UI/StatManager/StatDistribute.h"
#include "Classes/Utility/AppInfomation.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Classes/Utility/Utility_File.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Timer.h"
#include "Platform/UIKit/Application.h"

namespace {

constexpr const char* kLogFolder = "Log";
constexpr const char* kDayPattern = "yyyyMMdd";
constexpr const char* kArchiveMark = ".log.zip";
constexpr const char* kLogMark = ".log";
constexpr size_t kArchiveTail = 10;   // "_0.log.zip" after the date
constexpr size_t kLogTail = 6;        // "_0.log" after the date
constexpr size_t kDateLength = 8;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Cuts the date out by counting from the end, so version and address may have any length: with
// tail 6, "x_20240305_0.log" gives "20240305". The size check comes first because the unsigned
// subtraction would wrap on a short name.
std::string dateBeforeTail(const std::string& name, size_t tail) {
  if (name.size() < tail + kDateLength) return "";
  return name.substr(name.size() - tail - kDateLength, kDateLength);
}

std::string macWithoutColons() {
  std::string mac = kes::DeviceInfo::macAddress().value_or("");
  mac.erase(std::remove(mac.begin(), mac.end(), ':'), mac.end());
  return mac;
}

// An archive or a plain log of the folder; an unreadable date counts as old.
LogFileInfoEntity classify(const std::string& folder, const std::string& name) {
  LogFileInfoEntity info;
  info.fileName = name;
  info.filePath = kes::FileManager::join(folder, name);
  // An archive name contains ".log" as well, so the longer mark decides which tail length is cut
  // off.
  info.isZipFile = contains(name, kArchiveMark);
  info.dateString = dateBeforeTail(name, info.isZipFile ? kArchiveTail : kLogTail);
  if (!info.dateString.empty()) info.daydate = kes::DateFormatter::parse(info.dateString, kDayPattern);
  // The age is counted from midnight of the log's day. At 10:00 on 8 March the limit is 10:00 on 1
  // March, so the log of 1 March is old and that of 2 March is not.
  auto limit = kes::Date::now() - std::chrono::duration_cast<kes::WallTime::duration>(
                                      std::chrono::duration<double>(KestrovaStatManager::kOldLogAge));
  info.isOldLog = !info.daydate || *info.daydate <= limit;
  return info;
}

}  // namespace

std::shared_ptr<KestrovaStatManager> KestrovaStatManager::sharedKestrovaStatManager() {
  // Made once under the compiler's lock for statics; never freed.
  static auto* shared = [] {
    // subscribe runs after the shared_ptr has taken ownership, because weak_from_this is still
    // empty inside the constructor.
    auto* made = new std::shared_ptr<KestrovaStatManager>(new KestrovaStatManager());
    (*made)->subscribe();
    return made;
  }();
  // Entering the background drops the timer and the notice, and the next call here arms them
  // again.
  std::shared_ptr<KestrovaStatManager> manager = *shared;
  manager->armTimer();
  manager->armDailyNotice();
  return manager;
}

void KestrovaStatManager::subscribe() {
  distribute = std::make_shared<StatDistribute>();
  distribute->reloadDelegate = weak_from_this();
  // The manager owns distribute, so a strong capture in its callback would form an ownership
  // cycle.
  std::weak_ptr<KestrovaStatManager> weak = weak_from_this();
  distribute->uploadAnswered = [weak](const std::string& path, bool stored) {
    if (auto self = weak.lock()) self->uploadAnswered(path, stored);
  };
  auto& center = kes::NotificationCenter::defaultCenter();
  center.addObserver(weak_from_this(), kes::ApplicationDidEnterBackgroundNotification,
                     [weak](const kes::Notification&) {
                       if (auto self = weak.lock()) self->applicationDidEnterBackground();
                     });
  center.addObserver(weak_from_this(), kes::ApplicationWillEnterForegroundNotification,
                     [weak](const kes::Notification&) {
                       if (auto self = weak.lock()) self->applicationWillEnterForeground();
                     });
}

void KestrovaStatManager::armTimer() {
  if (timer && timer->isValid()) return;
  std::weak_ptr<KestrovaStatManager> weak = weak_from_this();
  timer = kes::RunLoop::main().schedule(kFlushInterval, true, [weak] {
    if (auto self = weak.lock()) self->arrayWriteToFile();
  });
}

// The one local notice of the application: arming it cancels any other.
void KestrovaStatManager::armDailyNotice() {
  kes::Application* app = kes::Application::sharedApplication();
  // The stored notification doubles as the armed flag. Without an application object nothing is
  // stored, so a later call tries again.
  if (notification || !app) return;
  kes::LocalNotification notice;
  notice.fireDate = kes::Date::sameDayAt(kes::Date::now(), kDailyNoticeHour, kDailyNoticeMinute, kDailyNoticeSecond);
  notice.repeatInterval = kes::CalendarUnit::Day;
  // This kind is what isDailyNotice compares when a due notice comes back.
  notice.userInfo = kes::Json{{"kind", kDailyNoticeKind}};
  app->cancelAllLocalNotifications();
  app->scheduleLocalNotification(notice);
  notification = notice;
}

bool KestrovaStatManager::isDailyNotice(const kes::LocalNotification& notice) {
  return kes::JsonValue::text(notice.userInfo, "kind") == kDailyNoticeKind;
}

void KestrovaStatManager::dailyNoticeFired() { arrayWriteToFile(); }

std::string KestrovaStatManager::logFolder() {
  return kes::FileManager::join(KesFilePathManager::sharedInstance().rootDirectory(), kLogFolder);
}

// The ending is a contract with dateBeforeTail: eight date digits, then the six characters
// "_0.log". Changing either without kLogTail, kArchiveTail and kDateLength makes dates unreadable,
// and an unreadable date gets the log deleted as old.
std::string KestrovaStatManager::logFileNameForDate(kes::WallTime date) {
  return "ub_iPad_" + AppInfomation::getAppVersion() + "_" + macWithoutColons() + "_" +
         kes::DateFormatter::format(date, kDayPattern) + "_0.log";
}

void KestrovaStatManager::insertKestrovaStatWithString(const std::string& line) { arrayAllStat.push_back(line); }

// Appends by reading the day's file, adding the buffered lines and replacing the file as a whole.
// The date chooses the file, not the lines: everything buffered goes into that one day, today by
// default.
void KestrovaStatManager::arrayWriteToFile(std::optional<kes::WallTime> date) {
  if (arrayAllStat.empty()) return;
  std::string folder = logFolder();
  kes::FileManager::createDirectories(folder);
  std::string path = kes::FileManager::join(folder, logFileNameForDate(date.value_or(kes::Date::now())));
  std::string text = kes::FileManager::readFile(path).value_or("");
  for (const auto& line : arrayAllStat) text += line + "\n";
  // After a failed write the buffer stays as it is, so the next flush retries the same lines in
  // the same order, ahead of newer ones.
  if (!kes::FileManager::writeFileAtomically(path, text)) {
    kes::Log::format("Usage log not written, lines kept: %s", path.c_str());
    return;
  }
  // Cleared after the write succeeded; clearing earlier could lose lines, and not clearing would
  // write them twice.
  arrayAllStat.clear();
}

void KestrovaStatManager::applicationDidEnterBackground() {
  if (notification) {
    if (kes::Application* app = kes::Application::sharedApplication()) app->cancelAllLocalNotifications();
    notification.reset();
  }
  if (timer) timer->invalidate();
  timer.reset();
  // The timer is gone by now, so this flush saves what was buffered since the last one.
  arrayWriteToFile();
}

void KestrovaStatManager::applicationWillEnterForeground() {
  // The network state is a cached value and the ask is asynchronous: both are
  // cheap enough for the main thread.
  if (CurrentNetType::netWorkState() != 0) distribute->getInfoIsAllowUpload();
}

// Reacts to a permission answer with returnType 0. Whether uploading is allowed is not read from
// the entity but from distribute, in nextContinue.
void KestrovaStatManager::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  if (entity && entity->dataType == static_cast<int>(StatDistribute::kPermissionType) && entity->returnType == 0) {
    nextContinue();
  }
}

// One upload pass: tidy the folder, sort what is left, turn plain logs into archives and start the
// first upload. It can be repeated, since it works from the files present and not from the
// previous pass.
void KestrovaStatManager::nextContinue() {
  std::string folder = logFolder();
  if (!distribute->isAllowUpload || !kes::FileManager::isDirectory(folder)) return;
  std::string today = kes::DateFormatter::format(kes::Date::now(), kDayPattern);
  std::vector<LogFileInfoEntity> entries;
  for (const auto& name : kes::FileManager::list(folder)) {
    // Anything without ".log" in its name is deleted, so nothing else may be kept in this folder.
    if (!contains(name, kLogMark)) {
      kes::FileManager::remove(kes::FileManager::join(folder, name));
      continue;
    }
    auto info = classify(folder, name);
    if (!info.isZipFile && info.dateString == today) continue;   // still being written
    entries.push_back(info);
  }
  // Dates written as yyyyMMdd sort as text in calendar order, so descending text puts the newest
  // first and empty dates last.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const LogFileInfoEntity& a, const LogFileInfoEntity& b) { return a.dateString > b.dateString; });

  needUploadFileArray.clear();
  for (const auto& entry : entries) {
    // Age is tested before the file kind, so an expired log is neither zipped nor queued.
    if (entry.isOldLog) {
      kes::FileManager::remove(entry.filePath);
    } else if (entry.isZipFile) {
      needUploadFileArray.push_back(entry.filePath);
    } else if (auto archive = Utility_File::logFileToZip(entry.filePath)) {
      // The plain log goes once its archive exists. If zipping fails it stays in place for a later
      // pass.
      kes::FileManager::remove(entry.filePath);
      needUploadFileArray.push_back(*archive);
    }
  }
  uploadFirst();
}

void KestrovaStatManager::uploadFirst() {
  if (!needUploadFileArray.empty()) distribute->uploadStatFile(needUploadFileArray.front());
}

// A refused or failed upload ends the chain here: the archive stays in the folder and the next
// pass queues it again.
void KestrovaStatManager::uploadAnswered(const std::string& path, bool stored) {
  if (!stored) return;
  kes::FileManager::remove(path);
  // Erased by value, because a new pass may have rebuilt the array during the upload and the path
  // need not be at the front.
  std::erase(needUploadFileArray, path);
  uploadFirst();
}

// Subscriptions and distribute stay, so the singleton remains usable and its next access arms the
// timer and notice again.
void KestrovaStatManager::resetForTesting() {
  arrayAllStat.clear();
  needUploadFileArray.clear();
  distribute->isAllowUpload = false;
  notification.reset();
  if (timer) timer->invalidate();
  timer.reset();
}
