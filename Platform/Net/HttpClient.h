// The HTTP engine under HttpRequest and HttpQueue: libcurl's multi interface
// on one worker thread, started on first use and kept for the process. It
// owns the transfers while they run and hands every report to the main run
// loop with post(). Only http and https are spoken, redirects included;
// gzip and deflate bodies are decoded.
//
// The process-wide bandwidth limit is shared by every transfer: a token bucket
// filled at the limit's rate, from which each transfer takes the bytes it
// receives; a transfer that finds the bucket empty pauses until it refills.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kes {

class HttpRequest;

class HttpClient {
 public:
  static HttpClient& shared();

  // Bytes per second for all transfers together; 0 = no limit.
  static void setMaxBandwidthPerSecond(uint64_t bytesPerSecond);
  static uint64_t maxBandwidthPerSecond();

  // Transfers started and not yet ended or cancelled. When it reads 0, the
  // ends of the finished ones are already posted to the main loop.
  static size_t transfersInFlight();

  // Where requests that use cookie persistence keep their cookies
  // (Caches/"Cookies.txt" unless set, e.g. by a test).
  static std::string cookieFilePath();
  static void setCookieFilePath(const std::string& path);

  // Called by HttpRequest: starts the request's transfer and returns its id;
  // cancel() of that id drops the transfer without a report. Any thread.
  uint64_t start(const std::shared_ptr<HttpRequest>& request);
  void cancel(uint64_t transferId);

  struct Worker;

 private:
  HttpClient();
  Worker* worker_;
};

}  // namespace kes
