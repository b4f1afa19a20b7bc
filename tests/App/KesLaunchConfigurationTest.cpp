// The run's configuration file: --config makes it the one the server
// settings read, and it names the reachability probe hosts.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "Classes/App/KesLaunchConfiguration.h"
#include "Classes/Utility/KesServerSettings.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Net/Reachability.h"

namespace {

// Runs command lines through the parser and checks what the named file changes in the shared
// server settings and the probe hosts. Both outlive a test, so the fixture keeps the old
// KES_CONFIG and puts the environment, settings and hosts back afterwards. A test writes its file
// into a fresh temporary folder, parses, calls useConfigurationFile, and only then applies the
// probe hosts.
class LaunchConfiguration : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kes-conf-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string.
    dir = ::mkdtemp(pattern.data());
    const char* old = std::getenv("KES_CONFIG");
    previous = old ? old : "";
  }
  void TearDown() override {
    // An unset and an empty variable were both saved as "", so either one ends up unset.
    if (previous.empty())
      ::unsetenv("KES_CONFIG");
    else
      ::setenv("KES_CONFIG", previous.c_str(), 1);
    KesServerSettings::shared().reload();
    kes::Reachability::setProbeHosts("127.0.0.1", "127.0.0.1");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string write(const std::string& text) {
    const std::string path = dir + "/kestrova.conf";
    kes::FileManager::writeFileAtomically(path, text);
    return path;
  }
  KesLaunchConfiguration parse(std::vector<const char*> args) {
    // Stands in for argv[0]. The vector holds bare pointers, so the caller's strings must outlive
    // the call.
    args.insert(args.begin(), "kestrova");
    return KesLaunchConfiguration::parse(static_cast<int>(args.size()), args.data());
  }

  std::string dir;
  std::string previous;
};

TEST_F(LaunchConfiguration, ConfigFileDrivesTheServersAndTheProbeHosts) {
  struct Case {
    const char* name;
    std::string probeHosts;   // the "reachability" member, or "" for none
    std::string first, second;
  };
  const Case cases[] = {
      {"two hosts", R"("reachability": {"probeHosts": ["127.0.0.1", "localhost"]},)", "127.0.0.1", "localhost"},
      {"one host probes it twice", R"("reachability": {"probeHosts": ["localhost"]},)", "localhost", "localhost"},
      {"none named keeps the hosts", "", "keep-1", "keep-2"},
      {"not text keeps the hosts", R"("reachability": {"probeHosts": [7, null]},)", "keep-1", "keep-2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for each case, since the hosts applied by the case before would otherwise remain.
    kes::Reachability::setProbeHosts("keep-1", "keep-2");
    // The member's text brings its own trailing comma, so "" still leaves valid JSON.
    const std::string path = write("{" + c.probeHosts + R"("servers": {"frontend": "http://127.0.0.1:4567/"}})");
    auto launch = parse({"--headless", "--config", path.c_str()});
    ASSERT_TRUE(launch.useConfigurationFile()) << launch.error;
    // The slash ending the configured address is dropped.
    EXPECT_EQ(KesServerSettings::shared().baseAddress(KesServerSettings::Role::JsonFrontEnd),
              "http://127.0.0.1:4567");
    KesLaunchConfiguration::applyProbeHosts();
    EXPECT_EQ(kes::Reachability::firstProbeHost(), c.first);
    EXPECT_EQ(kes::Reachability::secondProbeHost(), c.second);
  }
}

TEST_F(LaunchConfiguration, AFileThatCannotBeUsedIsAnError) {
  const std::string notJson = write("servers: frontend");
  for (const std::string& path : {notJson, dir + "/missing.conf"}) {
    auto launch = parse({"--config", path.c_str()});
    EXPECT_FALSE(launch.useConfigurationFile()) << path;
    EXPECT_NE(launch.error.find(path), std::string::npos) << launch.error;
  }
  // A missing value is already reported by parse, before any file is opened.
  EXPECT_FALSE(parse({"--config"}).error.empty());
  EXPECT_TRUE(parse({"--version"}).showVersion);
}

}  // namespace
