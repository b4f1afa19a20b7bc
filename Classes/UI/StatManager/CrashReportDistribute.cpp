/*
 * Zips the plain reports left in the folder, lists the archives and uploads them one after
 * another, each accepted upload starting the next. The archive in flight is the head of
 * crashFileList; the answer "1" deletes it from disk and moves the next one up. resends_ belongs
 * to that head, so it returns to zero when a new one takes its place. Ending a pass only empties
 * the list, and files still on disk are listed again by the next uploadCrashInfo.
 */
#include "Classes/UI/StatManager/CrashReportDistribute.h"

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/DataCenter/UploadFileRequestEntity.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Classes/Utility/Utility_File.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

namespace {
constexpr const char* kArchiveExtension = ".zip";

constexpr const char* kReportExtension = ".log";

// The name must be longer than the extension, which keeps the offset from wrapping below zero and
// refuses a bare ".zip". "a.log.zip" counts as an archive, not as a plain report.
bool endsWith(const std::string& name, const std::string& ext) {
  return name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}
bool isArchiveName(const std::string& name) { return endsWith(name, kArchiveExtension); }
bool isPlainReportName(const std::string& name) { return endsWith(name, kReportExtension); }
}  // namespace

CrashReportDistribute::CrashReportDistribute()
    : crashFilesDirectory(KesFilePathManager::sharedInstance().crashLogSavingPath()) {
  keepAliveUntilDelivered = true;
}

void CrashReportDistribute::uploadCrashInfo() {
  // Zipping comes before the listing so that new archives join this pass, and before the network
  // check so that it happens offline too.
  zipPlainReports();
  if (!CurrentNetType::netWorkAccessable() || !checkIfCrashInfoExists()) return;
  resends_ = 0;
  uploadNextCrashDump();
}

bool CrashReportDistribute::checkIfCrashInfoExists() {
  crashFileList.clear();
  auto names = Utility_File::getAllFilesAtPath(crashFilesDirectory);
  if (!names) return false;
  for (const auto& name : *names) {
    if (isArchiveName(name)) crashFileList.push_back(name);
  }
  return !crashFileList.empty();
}

void CrashReportDistribute::uploadNextCrashDump() {
  if (crashFileList.empty() || !CurrentNetType::netWorkAccessable()) return endPass();
  uploadFile(kes::FileManager::join(crashFilesDirectory, crashFileList.front()));
}

void CrashReportDistribute::uploadFile(const std::string& path) {
  auto request = createBaseRequestWithRequestType(kUploadType, 3, shared_from_this());
  request->canBeCanceled = false;
  request->needChache = false;
  request->requestMethod = 0;
  request->timeoutSeconds = kTimeoutSeconds;
  (*request->requestParams)["file"] = kes::FileManager::lastComponent(path);
  request->uploadfileInfo = std::make_shared<UploadFileRequestEntity>();
  request->uploadfileInfo->filePath = path;
  request->assistantObj = kes::Json{{"zipFile", path}};
  askInfoWithRequestEntity(request);
}

void CrashReportDistribute::RequestFinish(const ResponseEntity& response) {
  DistributeBase::RequestFinish(response);   // forgets the request
  // The list is empty once a pass has ended, and the code below takes front(), which is undefined
  // on an empty list.
  if (response.requestType != static_cast<int>(kUploadType) || crashFileList.empty()) return;
  switch (response.requestState) {
    case 0: {
      const auto* answer = std::any_cast<std::string>(&response.returnObj);
      // any_cast on a pointer gives null for another type instead of throwing, so an answer that
      // is not a string is resent like a refusal.
      if (!answer || *answer != "1") return resendNow();
      kes::FileManager::remove(kes::FileManager::join(crashFilesDirectory, crashFileList.front()));
      crashFileList.erase(crashFileList.begin());
      resends_ = 0;
      return uploadNextCrashDump();
    }
    case 1:
      return resendLater();
    default:
      return endPass();
  }
}

bool CrashReportDistribute::mayResend() {
  // With three resends allowed, one archive is sent at most four times in a pass; the next failure
  // ends the pass for the archives behind it too.
  if (resends_ >= kMaxResends) {
    kes::Log::format("crash report %s kept for the next launch", crashFileList.front().c_str());
    endPass();
    return false;
  }
  ++resends_;
  return true;
}

void CrashReportDistribute::resendNow() {
  if (mayResend()) uploadNextCrashDump();
}

void CrashReportDistribute::resendLater() {
  if (!mayResend()) return;
  // The run loop keeps the timer, and so the uploader, until it fires.
  auto self = std::static_pointer_cast<CrashReportDistribute>(shared_from_this());
  kes::RunLoop::main().schedule(kRetryDelaySeconds, false, [self] { self->uploadNextCrashDump(); });
}

// A report left as a plain ".log" (a fatal signal's, or one whose zip failed)
// is zipped now so that it is sent like the others; one that cannot be zipped
// stays for the next launch.
void CrashReportDistribute::zipPlainReports() {
  auto names = Utility_File::getAllFilesAtPath(crashFilesDirectory);
  if (!names) return;
  for (const auto& name : *names) {
    if (!isPlainReportName(name)) continue;
    const std::string path = kes::FileManager::join(crashFilesDirectory, name);
    auto archive = Utility_File::logFileToZip(path);
    // The plain report goes only once its archive is on disk, so a failed zip loses nothing.
    if (archive && kes::FileManager::exists(*archive)) kes::FileManager::remove(path);
  }
}

void CrashReportDistribute::endPass() { crashFileList.clear(); }
