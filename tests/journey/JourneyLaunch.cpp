/*
 * Writes a client script from a list of steps, runs the client on it and judges what is left
 * behind: pictures, request log, error output and exit status. The checks start once the wait for
 * the client is over. Pictures tie the parts together: script() and checkSteps() both take their
 * names from shotName(), and the time a picture was written decides which requests belong to its
 * step. JourneyFolder::make comes before a launch, since it empties the folder and writes the
 * configuration the client is given.
 */
#include "tests/journey/JourneyLaunch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/JsonValue.h"
#include "tests/support/ClientProcess.h"
#include "tests/support/LoopbackPort.h"

namespace journey {

namespace {

namespace fs = std::filesystem;

int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// When the file was last written, in seconds since 1970.
double writtenAt(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  // The fraction matters because checkSteps compares this with request times: a request half a
  // second after a picture has to fall into the next step.
  return static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
}

std::string lastLines(const std::string& text, int count) {
  size_t at = text.size();
  // Looks for one newline more than count, because the first one found is normally the text's own
  // end. With "a\nb\nc\n" and count 2, at goes 6, 5, 3, 1 and the result is "b\nc\n".
  for (int i = 0; i <= count && at != std::string::npos && at > 0; ++i) at = text.rfind('\n', at - 1);
  return at == std::string::npos ? text : text.substr(at + 1);
}

}  // namespace

JourneyLaunch::JourneyLaunch(std::string name, std::vector<JourneyStep> steps)
    : name_(std::move(name)), steps_(std::move(steps)) {}

std::string JourneyLaunch::shotName(size_t index) const {
  char number[8];
  std::snprintf(number, sizeof number, "%02zu", index + 1);
  return std::string(number) + "-" + steps_[index].name + ".png";
}

std::string JourneyLaunch::script() const {
  std::string text;
  // The commands have to end with a newline, or the screenshot command would be joined to the last
  // of them.
  for (size_t i = 0; i < steps_.size(); ++i)
    text += "# " + steps_[i].name + "\n" + steps_[i].commands + "screenshot " + shotName(i) + "\n";
  return text + "quit\n";
}

std::string JourneyLaunch::stepOfScriptLine(int line) const {
  int last = 0;
  for (const auto& step : steps_) {
    last += 1 + lineCount(step.commands) + 1;
    if (line <= last) return step.name;
  }
  return "the final quit";
}

void JourneyLaunch::run(kes::test::FixtureService& service, const LaunchOptions& options) {
  SCOPED_TRACE("launch " + name_);
  if (service.running()) service.reset();   // a stopped service: the launch runs offline
  if (service.running() && options.prepareService) options.prepareService(service);
  // Pictures of an earlier run have to go, since checkSteps takes an existing file as proof that
  // the step was reached.
  fs::remove_all(options.screenshots);
  fs::create_directories(options.screenshots);
  const std::string scriptPath = options.screenshots + "/journey.script";
  const std::string errors = options.screenshots + "/client.log";
  ASSERT_TRUE(kes::FileManager::writeFileAtomically(scriptPath, script()));

  std::vector<std::string> arguments = options.hostArguments;
  arguments.insert(arguments.end(), {"--config", options.config, "--home", options.home, "--screenshot",
                                     options.screenshots, "--script", scriptPath});
  arguments.insert(arguments.end(), options.extraArguments.begin(), options.extraArguments.end());
  kes::test::ClientProcess client;
  client.start(arguments, errors);
  const int status = client.waitForExit(options.limitSeconds);
  const std::string output = client.errorOutput();
  const kes::Json requests = service.running() ? service.requests() : kes::Json::array();
  kes::FileManager::writeFileAtomically(options.screenshots + "/requests.json", requests.dump(1));   // beside the pictures
  // A fatal assertion in here ends only checkSteps, so the script error, the exit status and the
  // error lines are still reported.
  checkSteps(requests, options.screenshots, output);
  checkAnswers(requests, options);

  std::smatch failed;
  if (std::regex_search(output, failed, std::regex("script line ([0-9]+): ([^\n]*)")))
    ADD_FAILURE() << "step " << stepOfScriptLine(std::stoi(failed[1])) << ": " << failed[2];
  EXPECT_EQ(status, 0) << (status < 0 ? "the client did not end within the limit" : "the client's exit status")
                       << "; its last lines:\n" << lastLines(output, 15);
  checkErrorLines(output, options);
}

void JourneyLaunch::checkSteps(const kes::Json& requests, const std::string& folder,
                               const std::string& clientOutput) const {
  double previousAt = 0;
  for (size_t i = 0; i < steps_.size(); ++i) {
    const fs::path shot = fs::path(folder) / shotName(i);
    if (!fs::exists(shot)) {
      ADD_FAILURE() << "step " << steps_[i].name << " was not reached; the client's last lines:\n"
                    << lastLines(clientOutput, 15);
      return;
    }
    const double at = writtenAt(shot);
    kes::Json before = kes::Json::array(), since = kes::Json::array();
    for (const auto& request : requests) {
      // With pictures at 10.0 and 12.5, a request at 11.0 is left out for the first step and is in
      // both lists for the second; later steps get it in before only. Skipping instead of stopping
      // means the log need not be sorted by time.
      if (request.value("at", 0.0) > at) continue;
      before.push_back(request);
      if (request.value("at", 0.0) > previousAt) since.push_back(request);
    }
    previousAt = at;
    const kes::Image screen = kes::Image::imageWithContentsOfFile(shot.string());
    SCOPED_TRACE("step " + steps_[i].name + " (" + shot.string() + ")");
    ASSERT_FALSE(screen.isNull());
    steps_[i].check(StepView(screen, before, since));
  }
}

// Goes over the whole log, including requests later than the last picture. Paths are compared
// exactly, and 4xx answers other than 404 pass.
void JourneyLaunch::checkAnswers(const kes::Json& requests, const LaunchOptions& options) const {
  for (const auto& request : requests) {
    const auto& failing = options.failingPaths;
    if (std::find(failing.begin(), failing.end(), request["path"].get<std::string>()) != failing.end()) continue;
    const int status = request.value("status", 0);   // 0: still unanswered when the client quit
    EXPECT_TRUE(status != 404 && status < 500)
        << "the fixture answered " << status << " to " << request["method"].get<std::string>() << " "
        << request["path"].get<std::string>();
  }
}

void JourneyLaunch::checkErrorLines(const std::string& clientOutput, const LaunchOptions& options) const {
  std::istringstream lines(clientOutput);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("Error occurs at:") == std::string::npos) continue;
    // One expected text excuses any number of lines that contain it, and an expected line that
    // does not come is no failure.
    const bool expected = std::any_of(options.expectedErrorLines.begin(), options.expectedErrorLines.end(),
                                      [&](const std::string& e) { return line.find(e) != std::string::npos; });
    EXPECT_TRUE(expected) << "an error line the journey did not provoke: " << line;
  }
}

JourneyFolder JourneyFolder::make(const std::string& name, const std::string& serviceBase) {
  JourneyFolder folder;
  folder.work = std::string(KES_BINARY_DIR) + "/screenshots/journey/" + name;
  folder.home = folder.work + "/home";
  folder.config = folder.work + "/kestrova.conf";
  fs::remove_all(folder.work);
  fs::create_directories(folder.work + "/run");
  fs::permissions(folder.work + "/run", fs::perms::owner_all);
  kes::test::ClientProcess::writeConfiguration(folder.config, serviceBase);
  auto settings = kes::JsonValue::parse(kes::FileManager::readFile(folder.config).value_or(""));
  const int port = kes::test::freeLoopbackPort();
  if (!settings || port == 0) {
    ADD_FAILURE() << "no configuration or no free loopback port: " << folder.config;
  } else {
    (*settings)["download"]["localServerPort"] = port;
    EXPECT_TRUE(kes::FileManager::writeFileAtomically(folder.config, settings->dump(1)));
  }
  // The last argument, 1, replaces a value the process already has, so after several calls in one
  // process the latest folder's paths hold.
  setenv("XDG_RUNTIME_DIR", (folder.work + "/run").c_str(), 1);
  setenv("HOME", folder.home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder.home + "/.config").c_str(), 1);
  return folder;
}

}  // namespace journey
