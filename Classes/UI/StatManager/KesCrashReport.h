// One crash report: what is known of the exception that ends the program,
// the report text and file name built from it, and writing it into the
// crash-report folder as a zip archive that the next launch uploads.
// Thread: whichever thread is going down; it touches no run loop.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

class KesCrashReport {
 public:
  static constexpr const char* kHeader = "=====================iKestrova Crash Report =====================\n";

  std::string name;                              // the exception's type
  std::string reason;                            // its what() text
  std::vector<std::string> callStackSymbols;
  std::vector<std::string> callStackReturnAddresses;

  // The exception in flight (may be null) and the stack of the calling thread.
  static KesCrashReport ofCurrentException(const std::exception_ptr& exception);

  std::string text(const std::string& dev, const std::string& version, const std::string& date) const;
  // "iPadCrash_<version>_<mac>_<time>_<count>.log" with every ":" removed.
  static std::string fileName(const std::string& version, const std::string& mac, const std::string& time,
                              size_t entryCount);
  // The current local time in a full, spelled-out date and time form.
  static std::string fullDate();

  // Writes the report into `folder` (made when missing) and zips it; the
  // archive's path, or nullopt when nothing was written or it could not be
  // zipped (a plain report then stays). A name already there is left alone.
  std::optional<std::string> saveInto(const std::string& folder) const;
};
