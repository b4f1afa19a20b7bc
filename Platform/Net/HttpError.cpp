/*
 * Builds error values by pairing a code with its standard sentence, then appending the caller's
 * detail only where the code's wording may vary.
 */
#include "Platform/Net/HttpError.h"

namespace kes {

namespace {

const char* standardText(HttpErrorCode code) {
  switch (code) {
    case HttpErrorCode::None: return "";
    case HttpErrorCode::ConnectionFailure: return HttpError::connectionFailureText();
    case HttpErrorCode::TimedOut: return HttpError::timedOutText();
    case HttpErrorCode::Cancelled: return "The request was cancelled";
    case HttpErrorCode::InvalidAddress: return "The address is not a valid http or https address";
    case HttpErrorCode::TooManyRedirects: return "The request was redirected too many times";
    case HttpErrorCode::FileError: return "A file of the request could not be read or written";
    case HttpErrorCode::BadContentEncoding: return "The reply's content encoding could not be decoded";
    case HttpErrorCode::Other: return "The request failed";
  }
  // Reached only by a value that matches no enumerator, such as a cast integer; the pointer
  // returned is never null.
  return "The request failed";
}

// None is included so that a detail cannot turn its empty description into ": detail".
bool isFixedText(HttpErrorCode code) {
  return code == HttpErrorCode::ConnectionFailure || code == HttpErrorCode::TimedOut ||
         code == HttpErrorCode::Cancelled || code == HttpErrorCode::None;
}

}  // namespace

HttpError HttpError::make(HttpErrorCode code, const std::string& detail) {
  HttpError error{code, standardText(code)};
  // With detail "x", Other becomes "The request failed: x", while TimedOut drops it.
  if (!detail.empty() && !isFixedText(code)) error.description += ": " + detail;
  return error;
}

}  // namespace kes
