// Six launches of the client, each a fresh process on one home against the
// fixture service: the counters rise once a launch, the default filter files
// are written at the first only, and the first launch's screen shows the
// guides (pictures written for a person to compare).
#include <gtest/gtest.h>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Graphics/Image.h"
#include "tests/support/ClientProcess.h"
#include "tests/support/FixtureService.h"
#include "tests/support/TemporaryHome.h"

namespace {

using kes::FileManager;
using kes::test::ClientProcess;

TEST(LaunchCountersProgram, SixFreshLaunchesOnOneHome) {
  kes::test::TemporaryHome home;
  kes::test::FixtureService service;
  service.start();
  const std::string base = service.baseUrl();
  const std::string config = home.dir() + "/kestrova.conf";
  ClientProcess::writeConfiguration(config, base);
  const std::string clientHome = home.dir() + "/client";
  const std::string documents = clientHome + "/Documents";
  const std::string shots = std::string(KES_BINARY_DIR) + "/tests/UI/Setting";

  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE("launch " + std::to_string(n));
    if (n == 2) FileManager::remove(documents + "/movieCommonSearchItem");
    const std::string shot = shots + "/launch-" + std::to_string(n) + ".png";
    const std::string script = home.dir() + "/run.script";
    FileManager::writeFileAtomically(script, "wait 2.5\nscreenshot " + shot + "\nquit\n");
    const int status = ClientProcess::run({"--headless", "--config", config, "--home", clientHome, "--script", script},
                                          home.dir() + "/client.err");
    ASSERT_EQ(status, 0) << FileManager::readFile(home.dir() + "/client.err").value_or("");
    const auto file = kes::PropertyList::read(documents + "/iPadKestrova.plist");
    ASSERT_TRUE(file);
    const auto& count = (*file)["Root"]["Preference"]["Count"];
    EXPECT_EQ(count["LauchCount"], n);
    EXPECT_EQ(count["NavigationCount"]["kesDisplayNavigationCount"], n);
    EXPECT_EQ(FileManager::exists(documents + "/movieCommonSearchItem"), n == 1);
    EXPECT_EQ(kes::Image::imageWithContentsOfFile(shot).pixelWidth(), 1024);
  }
}

}  // namespace
