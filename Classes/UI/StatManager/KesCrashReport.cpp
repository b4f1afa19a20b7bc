/*
 * Turns the exception that ends the program into a saved report. ofCurrentException collects the
 * type, the message and the stack; saveInto lays them out with the device, version and date,
 * writes a ".log" file and zips it. The plain file is removed only after the archive is seen on
 * disk, so a failed zip still leaves a readable report.
 */
#include "Classes/UI/StatManager/KesCrashReport.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <typeinfo>

#include "Classes/Utility/AppInfomation.h"
#include "Classes/Utility/SystemProperties.h"
#include "Classes/Utility/UIDeviceDev.h"
#include "Classes/Utility/Utility_File.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileManager.h"

namespace {

constexpr int kMaxFrames = 128;

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

std::string demangled(const char* mangled) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free. "St13runtime_error" comes
  // back as "std::runtime_error", and a name it cannot read is kept as it is.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? readable.get() : mangled;
}

void describeException(const std::exception_ptr& exception, KesCrashReport& report) {
  if (!exception) {
    report.name = "std::terminate";
    report.reason = "terminate called without an active exception";
    return;
  }
  try {
    // Rethrowing gives access to the object behind the exception_ptr, and catching it by reference
    // keeps its real type for typeid.
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    report.name = demangled(typeid(e).name());
    report.reason = e.what();
  } catch (...) {
    // An object caught by "..." has no name to ask, so the runtime supplies its type: a thrown 42
    // is reported as "int".
    const std::type_info* type = abi::__cxa_current_exception_type();
    report.name = type ? demangled(type->name()) : "unknown";
    report.reason = "an exception not derived from std::exception";
  }
}

void captureStack(KesCrashReport& report) {
  void* frames[kMaxFrames];
  int count = backtrace(frames, kMaxFrames);
  // backtrace_symbols returns one allocated block, so a single free releases all the strings. When
  // it returns null, the address stands in for the symbol and both lists stay equally long.
  std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
  for (int i = 0; i < count; ++i) {
    char address[32];
    std::snprintf(address, sizeof address, "%p", frames[i]);
    report.callStackReturnAddresses.emplace_back(address);
    report.callStackSymbols.emplace_back(symbols ? symbols.get()[i] : address);
  }
}

}  // namespace

KesCrashReport KesCrashReport::ofCurrentException(const std::exception_ptr& exception) {
  KesCrashReport report;
  describeException(exception, report);
  captureStack(report);
  return report;
}

std::string KesCrashReport::text(const std::string& dev, const std::string& version, const std::string& date) const {
  return std::string(kHeader) + "\nDev:\n" + dev + "\nVer:\n" + version + "\nDate:\n" + date + "\n\nName:\n" + name +
         "\n\nReason:\n" + reason + "\n\nCallStackSymbols:\n" + joinLines(callStackSymbols) +
         "\n\nCallStackReturnAddress:\n\n" + joinLines(callStackReturnAddresses);
}

std::string KesCrashReport::fileName(const std::string& version, const std::string& mac, const std::string& time,
                                     size_t entryCount) {
  // Version "1.0", mac "aa:bb", time "t" and 3 entries give "iPadCrash_1.0_aabb_t_3.log".
  std::string name = "iPadCrash_" + version + "_" + mac + "_" + time + "_" + std::to_string(entryCount);
  name.erase(std::remove(name.begin(), name.end(), ':'), name.end());
  return name + ".log";
}

std::string KesCrashReport::fullDate() {
  std::time_t seconds = static_cast<std::time_t>(kes::Date::secondsSince1970(kes::Date::now()));
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[128];
  size_t length = std::strftime(text, sizeof text, "%A, %B %d, %Y %H:%M:%S %Z", &local);
  // strftime returns 0 when the text does not fit, which makes this an empty string rather than
  // unspecified bytes.
  return std::string(text, length);
}

std::optional<std::string> KesCrashReport::saveInto(const std::string& folder) const {
  const std::string version = AppInfomation::getAppVersion();
  const std::string report = text(UIDeviceDev::dev(), version, fullDate());
  if (!kes::FileManager::createDirectories(folder)) return std::nullopt;
  const std::string time = kes::DateFormatter::format(kes::Date::now(), "yyyyMMddHHmmss");
  // Counted before the write, so the new report does not count itself.
  const size_t entries = kes::FileManager::list(folder).size();
  const std::string path =
      kes::FileManager::join(folder, fileName(version, SystemProperties::macAddress(), time, entries));
  // An older report of the same name is never replaced.
  if (kes::FileManager::exists(path)) return std::nullopt;
  if (!kes::FileManager::writeFileAtomically(path, report) || !kes::FileManager::exists(path)) return std::nullopt;
  auto archive = Utility_File::logFileToZip(path);
  if (!archive || !kes::FileManager::exists(*archive)) return std::nullopt;
  kes::FileManager::remove(path);
  return archive;
}
