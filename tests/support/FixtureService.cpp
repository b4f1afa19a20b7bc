/*
 * Runs the fixture server script as a child process and steers it over HTTP. start() makes a
 * temporary folder for the request log, forks, and learns the port from the first line the child
 * prints; only then does baseUrl() give a usable address. The steering methods send their orders
 * through control(), which refuses to work unless the service runs. stop() takes back what start()
 * set up, and start() also uses it to clean up when the child does not report its port.
 */
#include "tests/support/FixtureService.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kes::test {

namespace {

const char* kProgram = KES_SOURCE_DIR "/tools/fixture-service/kestrova-fixture-service";
constexpr int kStartLimitMs = 10000;
constexpr auto kStopLimit = std::chrono::seconds(5);

// libcurl hands over size * count bytes without a closing null; returning any other number would
// make it abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

// Reads up to the first newline, giving up at the deadline or when the child
// closes its end.
std::string readLine(int fd, std::chrono::steady_clock::time_point deadline) {
  std::string line;
  while (line.find('\n') == std::string::npos) {
    // The time left is worked out anew each round, so interrupted calls and a line arriving in
    // pieces cannot stretch the deadline.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[256];
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    line.append(buffer, static_cast<size_t>(got));
  }
  // Without a newline find() gives npos and the whole partial text is returned, which start() then
  // quotes in its error.
  return line.substr(0, line.find('\n'));
}

}  // namespace

FixtureService::~FixtureService() { stop(); }

void FixtureService::start() {
  if (running()) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "kes-fixture-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place, so it needs a writable, null-terminated
  // copy.
  std::vector<char> templ(pattern.begin(), pattern.end());
  templ.push_back('\0');
  if (!::mkdtemp(templ.data())) throw std::runtime_error("fixture service: no temporary folder");
  dir_ = templ.data();
  logPath_ = dir_ + "/requests.jsonl";

  int fds[2];
  // Both ends close at exec; the copy dup2 makes on standard output does not inherit the flag and
  // stays open.
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("fixture service: no pipe");

  // Everything the child needs is prepared before fork: after it only
  // async-signal-safe calls are allowed.
  std::vector<std::string> args = {"python3", kProgram, "--port", "0", "--log", logPath_};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t parent = ::getpid();

  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    throw std::runtime_error("fixture service: fork failed");
  }
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);   // a crashed test takes the service with it
    // The death signal covers only a parent that dies after prctl. If it died before, the parent
    // id has changed and the child leaves by itself.
    if (::getppid() != parent) ::_exit(127);
    ::dup2(fds[1], STDOUT_FILENO);
    ::close_range(3, ~0U, 0);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  pid_ = pid;
  stdoutFd_ = fds[0];

  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartLimitMs);
  // The parent's write end is closed by now, so a child that dies early gives end of file here
  // instead of using up the whole limit.
  std::string line = readLine(stdoutFd_, deadline);
  const std::string prefix = "listening on http://127.0.0.1:";
  // rfind from position 0 can match only at the start of the line.
  if (line.rfind(prefix, 0) != 0) {
    stop();
    throw std::runtime_error("fixture service did not start: '" + line + "'");
  }
  // Port 0 on the command line lets the system choose; a line ending in ":40123" makes port_
  // 40123.
  port_ = std::atoi(line.c_str() + prefix.size());
}

// Each resource is checked on its own, so this also works after a half-finished start or a second
// time.
void FixtureService::stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + kStopLimit;
    int status = 0;
    bool reaped = false;
    while (std::chrono::steady_clock::now() < deadline) {
      pid_t done = ::waitpid(pid_, &status, WNOHANG);
      // An error other than EINTR means there is no child left to wait for, so it counts as reaped
      // and SIGKILL is skipped.
      if (done == pid_ || (done < 0 && errno != EINTR)) {
        reaped = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!reaped) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
  }
  if (stdoutFd_ >= 0) {
    ::close(stdoutFd_);
    stdoutFd_ = -1;
  }
  if (!dir_.empty()) {
    // The error code keeps remove_all from throwing on a file system error, which would end the
    // program when the destructor is the caller.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    dir_.clear();
  }
  port_ = 0;
}

std::string FixtureService::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

kes::Json FixtureService::requests() {
  auto parsed = kes::JsonValue::parse(control("GET", "/__control/log", ""));
  if (!parsed || !parsed->is_array()) throw std::runtime_error("fixture service: bad request log");
  return *parsed;
}

void FixtureService::reset() { control("POST", "/__control/reset", ""); }

void FixtureService::ads(const kes::Json& switches) { control("POST", "/__control/ads", switches.dump()); }

void FixtureService::downloadSize(const kes::Json& bytes) {
  control("POST", "/__control/download", kes::Json{{"size", bytes}}.dump());
}
void FixtureService::update(const kes::Json& switches) { control("POST", "/__control/update", switches.dump()); }

void FixtureService::fault(const std::string& path, const std::string& kind, kes::Json value, int times) {
  kes::Json order = {{"path", path}, {"kind", kind}, {"value", std::move(value)}};
  // A negative count is left out of the order altogether; zero is still sent.
  if (times >= 0) order["times"] = times;
  control("POST", "/__control/fault", order.dump());
}

std::string FixtureService::control(const std::string& method, const std::string& path, const std::string& body) {
  if (!running()) throw std::runtime_error("fixture service is not running");
  CURL* curl = ::curl_easy_init();
  if (!curl) throw std::runtime_error("fixture service: no curl handle");
  std::string url = baseUrl() + path;
  std::string reply;
  ::curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  ::curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  ::curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
  ::curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  ::curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
  ::curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
  // libcurl copies neither this list nor the body, so both must last until the transfer is over.
  // For a GET the list stays null, which the freeing call accepts.
  curl_slist* headers = nullptr;
  if (method == "POST") {
    headers = ::curl_slist_append(headers, "Content-Type: application/json");
    ::curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    ::curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    ::curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  }
  CURLcode code = ::curl_easy_perform(curl);
  long status = 0;
  ::curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  ::curl_slist_free_all(headers);
  ::curl_easy_cleanup(curl);
  // The handle and headers are already released, so neither throw leaks them. The transfer's own
  // error goes first, since without a reply the status stays 0.
  if (code != CURLE_OK) throw std::runtime_error(std::string("fixture service ") + path + ": " + ::curl_easy_strerror(code));
  if (status != 200) throw std::runtime_error("fixture service " + path + ": status " + std::to_string(status) + " " + reply);
  return reply;
}

}  // namespace kes::test
