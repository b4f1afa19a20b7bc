// One launch of the real client in the journey: its steps become one script
// (each step's commands, then a screenshot named after the step), the client
// runs it to the end against the fixture service, and then every step's
// checks look at its screenshot and at the requests the service had taken
// when that screenshot was written. A failure names its step; a step whose
// screenshot is missing (the client stopped early) fails with the client's
// last words, and the steps after it are not checked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/journey/JourneyStep.h"
#include "tests/support/FixtureService.h"

namespace journey {

struct LaunchOptions {
  std::vector<std::string> hostArguments;   // e.g. {"--headless", "--virtual-clock"}
  std::vector<std::string> extraArguments;  // e.g. {"--push", FILE}
  std::string config;                       // the client's configuration file
  std::string home;                         // kept between launches
  std::string screenshots;                  // this launch's folder under the build folder
  double limitSeconds = 240;                // real time for the whole launch
  // "Error occurs at: ..." lines the launch may write (it provokes them).
  std::vector<std::string> expectedErrorLines;
  // Request paths the launch makes fail on purpose: their 404 or 5xx
  // answers are no fault of the fixture.
  std::vector<std::string> failingPaths;
  // Switches and faults of the service, set after the reset that begins the
  // launch and before the client starts.
  std::function<void(kes::test::FixtureService&)> prepareService;
};

// A journey's own folder, build/screenshots/journey/NAME, made empty: the
// client's home, its run configuration (the fixture service's addresses and a
// file-server port of its own, so journeys side by side never share one) and
// a runtime folder for the push socket. HOME, XDG_CONFIG_HOME and
// XDG_RUNTIME_DIR point into it from then on (the photo album is HOME's).
struct JourneyFolder {
  std::string work;     // the folder
  std::string home;     // work/home
  std::string config;   // work/kestrova.conf

  static JourneyFolder make(const std::string& name, const std::string& serviceBase);
};

class JourneyLaunch {
 public:
  JourneyLaunch(std::string name, std::vector<JourneyStep> steps);

  // Resets the service's request log (unless the service was stopped), runs
  // the client and checks the steps and the service's answers (GoogleTest
  // failures). The client is
  // ended when it outlives the limit.
  void run(kes::test::FixtureService& service, const LaunchOptions& options);

  // The script the steps make (the launch ends with quit).
  std::string script() const;

 private:
  std::string shotName(size_t index) const;
  std::string stepOfScriptLine(int line) const;
  void checkSteps(const kes::Json& requests, const std::string& folder, const std::string& clientOutput) const;
  // No address the journey reaches is missing (404) and none fails (5xx),
  // except the paths the launch makes fail.
  void checkAnswers(const kes::Json& requests, const LaunchOptions& options) const;
  void checkErrorLines(const std::string& clientOutput, const LaunchOptions& options) const;

  std::string name_;
  std::vector<JourneyStep> steps_;
};

}  // namespace journey
