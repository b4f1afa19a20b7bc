#include "Classes/UI/StatManager/KesFatalSignalHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "Classes/UI/StatManager/KesCrashReport.h"
#include "Classes/Utility/AppInfomation.h"
#include "Classes/Utility/SystemProperties.h"
#include "Classes/Utility/UIDeviceDev.h"
#include "Platform/Foundation/FileManager.h"

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kMaxFrames = 128;
constexpr size_t kPathSize = 1024;
constexpr size_t kTextSize = 4096;

// Everything the handler reads; filled by install() before any handler can run.
char gFolder[kPathSize];
char gNamePrefix[kPathSize];   // "iPadCrash_<version>_<mac>_" with the ":" removed
char gTextPrefix[kTextSize];   // header, Dev, Ver and "Date:\n"
char gZoneName[16];
long gUtcOffset = 0;           // seconds east of UTC when installed
std::atomic<long> gWriter{0};  // thread id of the one writer; 0 while none
alignas(16) char gAltStack[64 * 1024];

long currentThreadId() { return static_cast<long>(::syscall(SYS_gettid)); }

void copyInto(char* to, size_t size, const std::string& from) {
  const size_t n = std::min(size - 1, from.size());
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

// --- async-signal-safe pieces ---

// A small text buffer on the handler's stack.
struct Text {
  char data[kPathSize];
  size_t length = 0;
  void add(const char* s) {
    while (*s && length + 1 < sizeof data) data[length++] = *s++;
    data[length] = '\0';
  }
  void addNumber(unsigned long value, int width = 1, int base = 10) {
    char digits[32];
    int n = 0;
    do {
      digits[n++] = "0123456789abcdef"[value % base];
      value /= base;
    } while (value && n < 31);
    while (n < width) digits[n++] = '0';
    char out[33];
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    out[n] = '\0';
    add(out);
  }
};

void writeAll(int fd, const char* s, size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, s, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    s += n;
    length -= static_cast<size_t>(n);
  }
}
void writeText(int fd, const char* s) { writeAll(fd, s, std::strlen(s)); }

struct Civil {
  long year, month, day, hour, minute, second;
};

// Days since 1970 to a Gregorian date (H. Hinnant's algorithm), no libc.
Civil civilTime(long seconds) {
  long days = seconds / 86400;
  long rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  days += 719468;
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long doe = days - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long day = doy - (153 * mp + 2) / 5 + 1;
  const long month = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (month <= 2), month, day, rest / 3600, rest / 60 % 60, rest % 60};
}

long folderEntryCount() {
  const int dir = ::open(gFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return 0;
  long count = 0;
  alignas(8) char buffer[4096];
  for (;;) {
    const long n = ::syscall(SYS_getdents64, dir, buffer, sizeof buffer);
    if (n <= 0) break;
    for (long at = 0; at < n;) {
      // struct linux_dirent64: ino (8), off (8), reclen (2), type (1), name
      unsigned short reclen;
      std::memcpy(&reclen, buffer + at + 16, sizeof reclen);
      const char* name = buffer + at + 19;
      if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) ++count;
      at += reclen;
    }
  }
  ::close(dir);
  return count;
}

void writeReport(int fd, int sig, const siginfo_t* info, const Civil& t) {
  writeText(fd, gTextPrefix);
  Text date;
  date.addNumber(t.year, 4);
  date.add("-");
  date.addNumber(t.month, 2);
  date.add("-");
  date.addNumber(t.day, 2);
  date.add(" ");
  date.addNumber(t.hour, 2);
  date.add(":");
  date.addNumber(t.minute, 2);
  date.add(":");
  date.addNumber(t.second, 2);
  date.add(" ");
  date.add(gZoneName);
  writeText(fd, date.data);

  writeText(fd, "\n\nName:\n");
  writeText(fd, KesFatalSignalHandler::signalName(sig));
  Text reason;
  reason.add("Fatal signal ");
  reason.addNumber(static_cast<unsigned long>(sig));
  reason.add(" (");
  reason.add(KesFatalSignalHandler::signalName(sig));
  reason.add("), code ");
  reason.addNumber(static_cast<unsigned long>(info ? info->si_code : 0));
  reason.add(", address 0x");
  reason.addNumber(reinterpret_cast<unsigned long>(info ? info->si_addr : nullptr), 1, 16);
  writeText(fd, "\n\nReason:\n");
  writeText(fd, reason.data);

  void* frames[kMaxFrames];
  const int count = ::backtrace(frames, kMaxFrames);
  writeText(fd, "\n\nCallStackSymbols:\n");
  ::backtrace_symbols_fd(frames, count, fd);   // one line each, ended by "\n"
  writeText(fd, "\n\nCallStackReturnAddress:\n\n");
  for (int i = 0; i < count; ++i) {
    Text address;
    address.add(i ? "\n0x" : "0x");
    address.addNumber(reinterpret_cast<unsigned long>(frames[i]), 1, 16);
    writeText(fd, address.data);
  }
}

// The report goes to a ".part" file first and is linked to its name only
// when complete, which also refuses a name that exists already.
void saveReport(int sig, const siginfo_t* info) {
  ::mkdir(gFolder, 0700);
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const Civil t = civilTime(static_cast<long>(now.tv_sec) + gUtcOffset);

  Text path;
  path.add(gFolder);
  path.add("/");
  path.add(gNamePrefix);
  path.addNumber(t.year, 4);
  path.addNumber(t.month, 2);
  path.addNumber(t.day, 2);
  path.addNumber(t.hour, 2);
  path.addNumber(t.minute, 2);
  path.addNumber(t.second, 2);
  path.add("_");
  path.addNumber(static_cast<unsigned long>(folderEntryCount()));
  path.add(".log");
  Text part = path;
  part.add(".part");

  const int fd = ::open(part.data, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  writeReport(fd, sig, info, t);
  ::fsync(fd);
  ::close(fd);
  ::link(part.data, path.data);
  ::unlink(part.data);
}

void onFatalSignal(int sig, siginfo_t* info, void*) {
  const int savedErrno = errno;
  long expected = 0;
  const long self = currentThreadId();
  if (gWriter.compare_exchange_strong(expected, self)) {
    saveReport(sig, info);
  } else if (expected != self) {
    // Another thread is writing the report and will end the process.
    for (;;) ::pause();
  }
  // The default action back: the signal, raised again or met again when the
  // faulting instruction reruns, ends the process. (Not SA_RESETHAND: that
  // would let a second failing thread end it before the report is written.)
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(sig, &fallback, nullptr);
  errno = savedErrno;
  ::raise(sig);
}

std::string textPrefix() {
  return std::string(KesCrashReport::kHeader) + "\nDev:\n" + UIDeviceDev::dev() + "\nVer:\n" +
         AppInfomation::getAppVersion() + "\nDate:\n";
}

std::string namePrefix() {
  std::string name = "iPadCrash_" + AppInfomation::getAppVersion() + "_" + SystemProperties::macAddress() + "_";
  name.erase(std::remove(name.begin(), name.end(), ':'), name.end());
  return name;
}

void noteLocalZone() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  gUtcOffset = local.tm_gmtoff;
  std::strftime(gZoneName, sizeof gZoneName, "%Z", &local);
}

}  // namespace

void KesFatalSignalHandler::install(const std::string& crashFolder) {
  kes::FileManager::createDirectories(crashFolder);
  copyInto(gFolder, sizeof gFolder, crashFolder);
  copyInto(gNamePrefix, sizeof gNamePrefix, namePrefix());
  copyInto(gTextPrefix, sizeof gTextPrefix, textPrefix());
  noteLocalZone();

  // backtrace() loads the unwinder on its first call, which allocates: do
  // that now rather than inside the handler.
  void* warm[4];
  ::backtrace(warm, 4);

  stack_t stack{};
  stack.ss_sp = gAltStack;
  stack.ss_size = sizeof gAltStack;
  ::sigaltstack(&stack, nullptr);

  struct sigaction action {};
  action.sa_sigaction = onFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals) sigaddset(&action.sa_mask, sig);   // one failure at a time on a thread
  for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
}

bool KesFatalSignalHandler::claimWriter() {
  long expected = 0;
  const long self = currentThreadId();
  return gWriter.compare_exchange_strong(expected, self) || expected == self;
}

const char* KesFatalSignalHandler::signalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
  }
}
