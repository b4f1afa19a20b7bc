#include "Platform/Net/HttpClient.h"

#include <curl/curl.h>
#include <unistd.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/Crypto.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Thread.h"
#include "Platform/Foundation/UrlEscape.h"
#include "Platform/Net/BandwidthThrottle.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Foundation/TextTrim.h"

namespace kes {

namespace {

std::atomic<uint64_t> gBandwidthLimit{0};
// Started and not yet ended or cancelled; an end is posted before it is counted off.
std::atomic<size_t> gTransfersInFlight{0};
std::mutex gCookiePathMutex;
std::string gCookiePath;

double steadyNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool hasHttpScheme(const std::string& url) {
  return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

std::string trimmed(const std::string& text) { return TextTrim::trim(text); }

HttpError errorFromCurl(CURLcode code, const char* detail) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::make(HttpErrorCode::TimedOut);
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return HttpError::make(HttpErrorCode::ConnectionFailure);
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return HttpError::make(HttpErrorCode::InvalidAddress, detail);
    case CURLE_TOO_MANY_REDIRECTS:
      return HttpError::make(HttpErrorCode::TooManyRedirects);
    case CURLE_BAD_CONTENT_ENCODING:
      return HttpError::make(HttpErrorCode::BadContentEncoding, detail);
    case CURLE_WRITE_ERROR:
    case CURLE_READ_ERROR:
    case CURLE_FILE_COULDNT_READ_FILE:
      return HttpError::make(HttpErrorCode::FileError, detail);
    default:
      return HttpError::make(HttpErrorCode::Other, detail);
  }
}

// Body bytes counted on the worker and handed to the main loop; while one
// hand-over is queued, later bytes join it instead of queueing another.
struct ProgressMailbox {
  std::atomic<uint64_t> bytes{0};
  std::atomic<bool> posted{false};
};

// What the worker needs of a request, copied when it starts so the worker
// never reads the request object itself.
struct TransferSettings {
  std::string url;
  std::string method;
  HttpHeaders headers;
  double timeoutSeconds = 10;
  int retriesOnTimeout = 0;
  bool persistentConnection = true;
  bool useCookies = false;
  HttpPostFormat postFormat = HttpPostFormat::UrlEncoded;
  std::vector<std::pair<std::string, std::string>> postValues;
  std::optional<HttpFilePart> file;
  std::string destinationPath;
  std::string temporaryPath;
  bool allowResume = false;
};

TransferSettings settingsOf(const HttpRequest& request) {
  TransferSettings s;
  s.url = request.url;
  s.method = request.method;
  s.headers = request.requestHeaders();
  s.timeoutSeconds = request.timeoutSeconds > 0 ? request.timeoutSeconds : 10.0;
  s.retriesOnTimeout = std::max(0, request.numberOfTimesToRetryOnTimeout);
  s.persistentConnection = request.shouldAttemptPersistentConnection;
  s.useCookies = request.useCookiePersistence;
  s.postFormat = request.postFormat;
  s.postValues = request.postValues;
  s.file = request.file;
  s.destinationPath = request.downloadDestinationPath;
  s.temporaryPath = request.effectiveTemporaryPath();
  s.allowResume = request.allowResumeForFileDownloads;
  return s;
}

}  // namespace

struct Transfer {
  uint64_t id = 0;
  std::shared_ptr<HttpRequest> request;
  TransferSettings settings;
  std::shared_ptr<ProgressMailbox> progress = std::make_shared<ProgressMailbox>();

  // One attempt's libcurl state.
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  curl_mime* mime = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  bool paused = false;
  uint64_t pausedChunk = 0;   // the size of the chunk the limit held back
  double lastActivity = 0;
  int retries = 0;
  curl_off_t uploadedSoFar = 0;

  // The reply of the current attempt.
  int status = 0;
  HttpHeaders headers;
  bool bodyStarted = false;
  std::string body;
  FILE* out = nullptr;
  bool toFile = false;
  uint64_t resumeFrom = 0;     // asked for
  uint64_t resumedFrom = 0;    // granted (206)
  std::optional<HttpError> localError;
};

namespace {
// Before main, so that no exit-time cleanup of the TLS library is registered.
[[maybe_unused]] const bool tlsLibraryReady = Crypto::initialiseLibrary();
}  // namespace

struct HttpClient::Worker {
  std::mutex mutex;
  std::vector<std::unique_ptr<Transfer>> incoming;
  std::vector<uint64_t> cancels;
  uint64_t nextId = 1;

  CURLM* multi = nullptr;
  CURLSH* cookieShare = nullptr;
  std::map<uint64_t, std::unique_ptr<Transfer>> active;
  BandwidthThrottle throttle;
  size_t unpauseCursor = 0;
  std::jthread thread;   // the loop's; started last, joined first

  Worker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
    cookieShare = curl_share_init();
    curl_share_setopt(cookieShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    thread = std::jthread([this](std::stop_token stop) {
      Thread::setCurrentName("kes-http");
      run(stop);
    });
  }

  ~Worker() {
    thread.request_stop();
    wake();
    thread.join();
  }

  void wake() { curl_multi_wakeup(multi); }

  // ---- the loop ----

  void run(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      takeCommands();
      double now = steadyNow();
      throttle.setLimit(gBandwidthLimit.load(), now);
      resumePausedTransfers(now);
      checkIdleTimeouts(now);
      int running = 0;
      curl_multi_perform(multi, &running);
      collectFinished();
      curl_multi_poll(multi, nullptr, 0, waitMilliseconds(), nullptr);
    }
  }

  int waitMilliseconds() {
    if (active.empty()) return 1000;
    long curlMs = -1;
    curl_multi_timeout(multi, &curlMs);
    int ms = 50;   // the idle time-outs are checked at least this often
    if (curlMs >= 0) ms = std::min<int>(ms, static_cast<int>(curlMs));
    double now = steadyNow();
    for (auto& entry : active) {
      if (!entry.second->paused) continue;
      double wait = throttle.secondsUntilTokens(now, entry.second->pausedChunk);
      ms = std::min(ms, std::max(1, static_cast<int>(wait * 1000.0) + 1));
    }
    return std::max(0, ms);
  }

  void takeCommands() {
    std::vector<std::unique_ptr<Transfer>> adds;
    std::vector<uint64_t> drops;
    {
      std::lock_guard<std::mutex> lock(mutex);
      adds.swap(incoming);
      drops.swap(cancels);
    }
    for (auto& transfer : adds) {
      Transfer* t = transfer.get();
      active[t->id] = std::move(transfer);
      beginAttempt(*t);
    }
    for (uint64_t id : drops) {
      auto it = active.find(id);
      if (it == active.end()) continue;
      endAttempt(*it->second);
      active.erase(it);
      --gTransfersInFlight;
    }
  }

  // Transfers paused for lack of tokens go on in turn, so that no transfer
  // starves the others.
  void resumePausedTransfers(double now) {
    std::vector<Transfer*> paused;
    for (auto& entry : active)
      if (entry.second->paused) paused.push_back(entry.second.get());
    if (paused.empty()) return;
    for (size_t i = 0; i < paused.size(); ++i) {
      Transfer* t = paused[(unpauseCursor + i) % paused.size()];
      t->lastActivity = now;   // waiting on the limit is not idleness
      if (!throttle.hasTokens(now, t->pausedChunk)) continue;
      t->paused = false;
      curl_easy_pause(t->easy, CURLPAUSE_CONT);
    }
    ++unpauseCursor;
  }

  void checkIdleTimeouts(double now) {
    std::vector<uint64_t> timedOut;
    for (auto& entry : active) {
      Transfer& t = *entry.second;
      if (t.easy && !t.paused && now - t.lastActivity > t.settings.timeoutSeconds) timedOut.push_back(entry.first);
    }
    for (uint64_t id : timedOut) attemptTimedOut(*active[id]);
  }

  void collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
      if (!t) continue;
      CURLcode result = message->data.result;
      if (result == CURLE_OPERATION_TIMEDOUT) {
        attemptTimedOut(*t);
      } else {
        finishTransfer(*t, result);
      }
    }
  }

  // ---- one attempt ----

  void beginAttempt(Transfer& t) {
    t.status = 0;
    t.headers.clear();
    t.bodyStarted = false;
    t.body.clear();
    t.toFile = false;
    t.resumeFrom = 0;
    t.resumedFrom = 0;
    t.paused = false;
    t.localError.reset();
    t.errorText[0] = 0;
    t.lastActivity = steadyNow();

    if (!hasHttpScheme(t.settings.url)) {
      endWithError(t, HttpError::make(HttpErrorCode::InvalidAddress, t.settings.url));
      return;
    }
    if (t.settings.file && !t.settings.file->path.empty() && !FileManager::fileSize(t.settings.file->path)) {
      endWithError(t, HttpError::make(HttpErrorCode::FileError, "cannot read " + t.settings.file->path));
      return;
    }
    t.easy = curl_easy_init();
    applyCommon(t);
    applyBody(t);
    applyDownload(t);
    applyHeaders(t);
    applyCookies(t);
    curl_multi_add_handle(multi, t.easy);
  }

  void applyCommon(Transfer& t) {
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.settings.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    // Only the encodings we can decode are offered and decoded.
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.settings.timeoutSeconds * 1000.0));
    if (!t.settings.persistentConnection) curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Worker::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Worker::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
  }

  static std::string urlEncodedForm(const TransferSettings& s) {
    std::string body;
    for (const auto& [key, value] : s.postValues) {
      if (!body.empty()) body += '&';
      body += UrlEscape::escapeComponent(key) + "=" + UrlEscape::escapeComponent(value);
    }
    return body;
  }

  void applyBody(Transfer& t) {
    CURL* e = t.easy;
    const TransferSettings& s = t.settings;
    bool multipart = s.file.has_value() || s.postFormat == HttpPostFormat::Multipart;
    bool hasForm = s.file.has_value() || !s.postValues.empty();
    if (strcasecmp(s.method.c_str(), "GET") == 0 && !hasForm) {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
      return;
    }
    if (strcasecmp(s.method.c_str(), "HEAD") == 0) {
      curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
      return;
    }
    if (multipart && hasForm) {
      t.mime = curl_mime_init(e);
      for (const auto& [key, value] : s.postValues) {
        curl_mimepart* part = curl_mime_addpart(t.mime);
        curl_mime_name(part, key.c_str());
        curl_mime_data(part, value.data(), value.size());
      }
      if (s.file) addFilePart(t, *s.file);
      curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
    } else {
      std::string body = urlEncodedForm(s);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
      if (hasForm && !s.headers.count("Content-Type"))
        t.headerList = curl_slist_append(t.headerList, "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
    }
    if (strcasecmp(s.method.c_str(), "POST") != 0 && strcasecmp(s.method.c_str(), "GET") != 0)
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, s.method.c_str());
  }

  static void addFilePart(Transfer& t, const HttpFilePart& file) {
    curl_mimepart* part = curl_mime_addpart(t.mime);
    curl_mime_name(part, file.field.c_str());
    if (!file.path.empty())
      curl_mime_filedata(part, file.path.c_str());
    else
      curl_mime_data(part, file.bytes.data(), file.bytes.size());
    curl_mime_filename(part, file.fileName.c_str());
    if (!file.contentType.empty()) curl_mime_type(part, file.contentType.c_str());
  }

  void applyHeaders(Transfer& t) {
    for (const auto& [name, value] : t.settings.headers)
      t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
    // No "Expect: 100-continue" round trip before bodies.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headerList);
  }

  void applyDownload(Transfer& t) {
    const TransferSettings& s = t.settings;
    if (s.destinationPath.empty() || !s.allowResume) return;
    auto size = FileManager::fileSize(s.temporaryPath);
    if (size && *size > 0) {
      // Our own Range header rather than libcurl's resume, which fails any
      // reply but a 206: here a 200 starts the file over and an error page
      // is kept in memory.
      t.resumeFrom = *size;
      t.headerList = curl_slist_append(t.headerList, ("Range: bytes=" + std::to_string(*size) + "-").c_str());
    }
  }

  void applyCookies(Transfer& t) {
    if (!t.settings.useCookies) return;
    std::string path = HttpClient::cookieFilePath();
    FileManager::createDirectories(FileManager::deletingLastComponent(path));
    curl_easy_setopt(t.easy, CURLOPT_SHARE, cookieShare);
    curl_easy_setopt(t.easy, CURLOPT_COOKIEFILE, path.c_str());
    curl_easy_setopt(t.easy, CURLOPT_COOKIEJAR, path.c_str());
  }

  // Drops the attempt's libcurl state; keeps what the temporary file holds.
  void endAttempt(Transfer& t) {
    if (t.easy) {
      if (t.settings.useCookies) curl_easy_setopt(t.easy, CURLOPT_COOKIELIST, "FLUSH");
      curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    if (t.mime) curl_mime_free(t.mime);
    t.mime = nullptr;
    if (t.headerList) curl_slist_free_all(t.headerList);
    t.headerList = nullptr;
    closeOutput(t);
  }

  static bool closeOutput(Transfer& t) {
    if (!t.out) return true;
    bool ok = fclose(t.out) == 0;
    t.out = nullptr;
    return ok;
  }

  void attemptTimedOut(Transfer& t) {
    if (t.retries < t.settings.retriesOnTimeout) {
      endAttempt(t);
      ++t.retries;
      beginAttempt(t);
      return;
    }
    endWithError(t, HttpError::make(HttpErrorCode::TimedOut));
  }

  void finishTransfer(Transfer& t, CURLcode result) {
    if (result != CURLE_OK) {
      HttpError error = t.localError ? *t.localError : errorFromCurl(result, t.errorText[0] ? t.errorText : curl_easy_strerror(result));
      endWithError(t, error);
      return;
    }
    char* effective = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective);
    std::string finalUrl = effective ? effective : t.settings.url;
    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    t.status = static_cast<int>(code);
    if (!t.bodyStarted) beginBody(t);   // an empty body still makes its file
    bool wroteFile = t.toFile;
    // On disk before it takes its final name: a power loss must not leave a
    // short file under the name that counts as complete.
    if (wroteFile && t.out && (fflush(t.out) != 0 || fdatasync(fileno(t.out)) != 0)) {
      endWithError(t, HttpError::make(HttpErrorCode::FileError, "cannot write " + t.settings.temporaryPath));
      return;
    }
    endAttempt(t);
    if (wroteFile && !moveDownloadIntoPlace(t)) return;
    postEnd(t, finalUrl, HttpError());
  }

  bool moveDownloadIntoPlace(Transfer& t) {
    const std::string& to = t.settings.destinationPath;
    FileManager::createDirectories(FileManager::deletingLastComponent(to));
    if (FileManager::move(t.settings.temporaryPath, to)) return true;
    endWithError(t, HttpError::make(HttpErrorCode::FileError, "cannot move the download to " + to));
    return false;
  }

  void endWithError(Transfer& t, HttpError error) {
    endAttempt(t);
    postEnd(t, t.settings.url, std::move(error));
  }

  // Hands the end to the main loop and forgets the transfer.
  void postEnd(Transfer& t, std::string finalUrl, HttpError error) {
    auto request = t.request;
    auto progress = t.progress;
    int status = t.status;
    int retries = t.retries;
    uint64_t resumedFrom = t.resumedFrom;
    RunLoop::main().post([request, progress, status, headers = std::move(t.headers), body = std::move(t.body),
                          finalUrl = std::move(finalUrl), error = std::move(error), resumedFrom, retries]() mutable {
      request->deliverBytes(progress->bytes.exchange(0));
      request->deliverEnd(status, std::move(headers), std::move(body), std::move(finalUrl), std::move(error),
                          resumedFrom, retries);
    });
    active.erase(t.id);   // destroys t
    --gTransfersInFlight;
  }

  // ---- libcurl callbacks (worker thread) ----

  static size_t onHeader(char* data, size_t size, size_t count, void* user) {
    Transfer& t = *static_cast<Transfer*>(user);
    size_t length = size * count;
    std::string line(data, length);
    t.lastActivity = steadyNow();
    if (line.rfind("HTTP/", 0) == 0) {
      t.headers.clear();
      size_t space = line.find(' ');
      t.status = space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
      return length;
    }
    std::string text = trimmed(line);
    if (text.empty()) {
      if (isFinalReply(t)) postHeaders(t);
      return length;
    }
    size_t colon = text.find(':');
    if (colon == std::string::npos) return length;
    std::string name = trimmed(text.substr(0, colon));
    std::string value = trimmed(text.substr(colon + 1));
    auto it = t.headers.find(name);
    if (it == t.headers.end())
      t.headers[name] = value;
    else
      it->second += ", " + value;
    return length;
  }

  // Interim replies (1xx) and redirects that libcurl follows are not reported.
  static bool isFinalReply(const Transfer& t) {
    if (t.status < 200) return false;
    bool redirect = t.status == 301 || t.status == 302 || t.status == 303 || t.status == 307 || t.status == 308;
    return !(redirect && t.headers.count("Location"));
  }

  static void postHeaders(Transfer& t) {
    auto request = t.request;
    RunLoop::main().post([request, status = t.status, headers = t.headers]() mutable {
      request->deliverHeaders(status, std::move(headers));
    });
  }

  // Decides where the body goes once the final status is known: a 2xx body
  // of a download goes to the temporary file (appended to on a granted
  // resume), everything else into memory.
  static void beginBody(Transfer& t) {
    t.bodyStarted = true;
    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    t.status = static_cast<int>(code);
    if (code == 416 && t.resumeFrom > 0) FileManager::remove(t.settings.temporaryPath);
    if (t.settings.destinationPath.empty() || code < 200 || code >= 300) return;
    bool append = code == 206 && t.resumeFrom > 0;
    if (append && contentRangeStart(t) != t.resumeFrom) {
      // Bytes from another place than asked would corrupt the file: start over next time.
      FileManager::remove(t.settings.temporaryPath);
      t.localError = HttpError::make(HttpErrorCode::Other, "the server resumed the download at another offset");
      return;
    }
    t.resumedFrom = append ? t.resumeFrom : 0;
    FileManager::createDirectories(FileManager::deletingLastComponent(t.settings.temporaryPath));
    t.out = fopen(t.settings.temporaryPath.c_str(), append ? "ab" : "wb");
    if (!t.out) t.localError = HttpError::make(HttpErrorCode::FileError, "cannot write " + t.settings.temporaryPath);
    t.toFile = true;
  }

  // The first byte of a 206 reply: "bytes 500-999/1000" gives 500.
  static uint64_t contentRangeStart(const Transfer& t) {
    auto it = t.headers.find("Content-Range");
    if (it == t.headers.end()) return UINT64_MAX;
    const std::string& value = it->second;
    size_t digits = value.find_first_of("0123456789");
    if (digits == std::string::npos || value.compare(0, 6, "bytes ") != 0) return UINT64_MAX;
    return std::strtoull(value.c_str() + digits, nullptr, 10);
  }

  static size_t onWrite(char* data, size_t size, size_t count, void* user) {
    Transfer& t = *static_cast<Transfer*>(user);
    Worker& w = *HttpClient::shared().worker_;
    size_t length = size * count;
    double now = steadyNow();
    t.lastActivity = now;
    if (!w.throttle.take(length, now)) {
      t.paused = true;
      t.pausedChunk = length;
      return CURL_WRITEFUNC_PAUSE;
    }
    if (!t.bodyStarted) beginBody(t);
    if (t.localError) return 0;
    if (t.toFile) {
      if (fwrite(data, 1, length, t.out) != length) {
        t.localError = HttpError::make(HttpErrorCode::FileError, "cannot write " + t.settings.temporaryPath);
        return 0;
      }
    } else {
      t.body.append(data, length);
    }
    reportBytes(t, length);
    return length;
  }

  static void reportBytes(Transfer& t, size_t length) {
    t.progress->bytes += length;
    if (t.progress->posted.exchange(true)) return;
    auto request = t.request;
    auto progress = t.progress;
    RunLoop::main().post([request, progress] {
      progress->posted = false;
      request->deliverBytes(progress->bytes.exchange(0));
    });
  }

  // Upload progress counts as activity too, so a slow upload is not idle.
  static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
    Transfer& t = *static_cast<Transfer*>(user);
    if (uploaded > 0 && uploaded != t.uploadedSoFar) {
      t.uploadedSoFar = uploaded;
      t.lastActivity = steadyNow();
    }
    return 0;
  }
};

HttpClient& HttpClient::shared() {
  static HttpClient* client = new HttpClient();
  return *client;
}

HttpClient::HttpClient() : worker_(new Worker()) {}

void HttpClient::setMaxBandwidthPerSecond(uint64_t bytesPerSecond) {
  gBandwidthLimit = bytesPerSecond;
  shared().worker_->wake();
}

uint64_t HttpClient::maxBandwidthPerSecond() { return gBandwidthLimit; }

size_t HttpClient::transfersInFlight() { return gTransfersInFlight; }

std::string HttpClient::cookieFilePath() {
  std::lock_guard<std::mutex> lock(gCookiePathMutex);
  if (!gCookiePath.empty()) return gCookiePath;
  return FileManager::join(AppFolders::caches(), "Cookies.txt");
}

void HttpClient::setCookieFilePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(gCookiePathMutex);
  gCookiePath = path;
}

uint64_t HttpClient::start(const std::shared_ptr<HttpRequest>& request) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->settings = settingsOf(*request);
  uint64_t id;
  {
    std::lock_guard<std::mutex> lock(worker_->mutex);
    id = worker_->nextId++;
    transfer->id = id;
    worker_->incoming.push_back(std::move(transfer));
    ++gTransfersInFlight;
  }
  worker_->wake();
  return id;
}

void HttpClient::cancel(uint64_t transferId) {
  {
    std::lock_guard<std::mutex> lock(worker_->mutex);
    worker_->cancels.push_back(transferId);
  }
  worker_->wake();
}

}  // namespace kes
