// Why an HTTP request failed, as a code and a description text. The texts of
// a time-out and of a failed connection are fixed: screens compare against
// them. Plain values; made on the HTTP worker, read on the main loop.
#pragma once

#include <string>

namespace kes {

enum class HttpErrorCode : int {
  None = 0,
  ConnectionFailure = 1,   // refused, reset, unresolved host, body cut off
  TimedOut = 2,            // no progress within the time-out, after the retries
  Cancelled = 4,
  InvalidAddress = 5,      // not an http or https address (redirects included)
  TooManyRedirects = 6,
  FileError = 8,           // the upload file or the download file could not be used
  BadContentEncoding = 9,
  Other = 10,
};

struct HttpError {
  HttpErrorCode code = HttpErrorCode::None;
  std::string description;

  bool isError() const { return code != HttpErrorCode::None; }
  explicit operator bool() const { return isError(); }

  // An error of the code with its standard description; `detail` is added to
  // the texts that are not fixed.
  static HttpError make(HttpErrorCode code, const std::string& detail = "");
  static const char* timedOutText() { return "The request timed out"; }
  static const char* connectionFailureText() { return "A connection failure occurred"; }
};

}  // namespace kes
