// The kestrova program as a person runs it: --version, a wrong command line,
// and a headless run with a screenshot folder that pictures the launch
// picture at 0.0 s and the main screen at 0.6 s, then exits. Nothing is
// contacted: the servers point at a closed loopback port.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Graphics/Image.h"
#include "tests/support/ClientProcess.h"

namespace {

const std::string kProgram = std::string(KES_BINARY_DIR) + "/Classes/kestrova";

struct ProgramRun {
  int status = -1;
  std::string output;
};

ProgramRun runProgram(const std::string& arguments) {
  ProgramRun run;
  FILE* pipe = ::popen((kProgram + " " + arguments + " 2>/dev/null").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

class KestrovaProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kes-program-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    config = dir + "/kestrova.conf";
    kes::test::ClientProcess::writeConfiguration(config, "http://127.0.0.1:9");
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string common() const { return "--config " + config + " --home " + dir + "/home"; }

  std::string dir;
  std::string config;
};

TEST_F(KestrovaProgram, AnswersItsCommandLine) {
  struct Case {
    std::string arguments;
    int status;
    std::string output;
  };
  const Case cases[] = {
      {"--version", 0, "1.2.2.2\n"},
      {"--headless --config", 1, ""},
      {"--headless --config /nonexistent/kestrova.conf", 1, ""},
      {"--headless --script", 1, ""},
  };
  for (const auto& c : cases) {
    ProgramRun run = runProgram(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_EQ(run.output, c.output) << c.arguments;
  }
}

TEST_F(KestrovaProgram, HeadlessScreenshotsPictureTheLaunchAndTheMainScreen) {
  for (const char* clock : {"--virtual-clock", ""}) {
    SCOPED_TRACE(*clock ? clock : "real clock");
    const std::string shots = dir + "/shots" + (*clock ? "-virtual" : "-real");
    ProgramRun run = runProgram("--headless " + std::string(clock) + " --screenshot " + shots + " " + common());
    ASSERT_EQ(run.status, 0);
    const kes::Image launch = kes::Image::imageWithContentsOfFile(shots + "/launch-0.0.png");
    const kes::Image main = kes::Image::imageWithContentsOfFile(shots + "/main-0.6.png");
    ASSERT_FALSE(launch.isNull());
    ASSERT_FALSE(main.isNull());
    // Dark navy artwork at first, the grey main screen afterwards (between two cards).
    EXPECT_LT(launch.pixelAt(512, 600).red, 0.3);
    EXPECT_NEAR(main.pixelAt(346, 600).red, 0.8, 0.01);
    EXPECT_NEAR(main.pixelAt(346, 600).blue, 0.8, 0.01);
  }
}

}  // namespace
