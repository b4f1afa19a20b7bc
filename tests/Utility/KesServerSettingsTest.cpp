// Server base addresses from the configuration file.
#include <cstdlib>

#include <gtest/gtest.h>

#include "Classes/Utility/KesServerSettings.h"
#include "Classes/DataCenter/ServerConfig.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryHome.h"

namespace {

using Role = KesServerSettings::Role;

// The settings are one object for the whole process, so TearDown drops the variable and reloads.
// This happens while the temporary home still exists, because members are destroyed only after
// TearDown.
class KesServerSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ::unsetenv("KES_CONFIG");
    KesServerSettings::shared().reload();
  }
  void configure(const std::string& text) {
    // The name differs from the default kestrova.conf, so a value read from this file proves that
    // KES_CONFIG was followed.
    std::string path = kes::FileManager::join(home.dir(), "custom.conf");
    ASSERT_TRUE(kes::FileManager::writeFileAtomically(path, text));
    ::setenv("KES_CONFIG", path.c_str(), 1);
    // The shared settings keep what they read earlier; the new file counts only after a reload.
    KesServerSettings::shared().reload();
  }
  kes::test::TemporaryHome home;
};

TEST_F(KesServerSettingsTest, FileNamesRolesAndTheRestKeepTheirDefaults) {
  kes::test::LogCapture log;
  configure(R"({"servers": {"frontend": "http://127.0.0.1:8123/", "ad": "file:///etc", "push": 5,
                            "update": "HTTPS://update.example", "statistics": "http://127.0.0.1:8124",
                            "feedback": "http://", "logUpload": "https:///"}})");
  auto& settings = KesServerSettings::shared();
  EXPECT_EQ(settings.baseAddress(Role::JsonFrontEnd), "http://127.0.0.1:8123");
  EXPECT_EQ(settings.baseAddress(Role::UpdateServer), "HTTPS://update.example");
  EXPECT_EQ(settings.baseAddress(Role::StatisticsServer), "http://127.0.0.1:8124");
  EXPECT_EQ(settings.baseAddress(Role::AdServer), "http://ad.kestrova.example") << "not a web address";
  // The entry is the number 5 and not text, so the default stays.
  EXPECT_EQ(settings.baseAddress(Role::PushServer), "http://push.kestrova.example");
  EXPECT_EQ(settings.baseAddress(Role::FeedbackServer), "http://feedback.kestrova.example") << "no host";
  EXPECT_EQ(settings.baseAddress(Role::LogUploadServer), "http://log.kestrova.example") << "no host";
  EXPECT_TRUE(log.contains("\"ad\" is not an http or https address"));
  EXPECT_TRUE(log.contains("\"feedback\" is not an http or https address"));
}

TEST_F(KesServerSettingsTest, MissingOrBrokenFileGivesTheDefaults) {
  // Four ways to have no usable entries: an empty file, text that is not JSON, a list at the top,
  // and a list where the servers object belongs.
  for (const char* text : {"", "not json", "[1, 2]", R"({"servers": []})"}) {
    configure(text);
    EXPECT_EQ(KesServerSettings::shared().baseAddress(Role::LogUploadServer), "http://log.kestrova.example") << text;
  }
  ::unsetenv("KES_CONFIG");
  EXPECT_EQ(KesServerSettings::configurationPath(), kes::FileManager::join(home.dir(), "kestrova.conf"));
}

TEST(ServerConfig, AddressIsBaseAndSuffixCachedByKey) {
  auto& config = ServerConfig::sharedInstance();
  KesServerSettings::shared().setBaseAddress(Role::ServerTable, "http://table.example");
  config.serverSuffixDic["media"] = "/media/";
  EXPECT_EQ(config.getServerUrl("media"), "http://table.example/media/");
  KesServerSettings::shared().setBaseAddress(Role::ServerTable, "http://other.example");
  // "media" was asked for before the base changed, so its cached address stays. "none" is first
  // asked for afterwards and has no suffix, so it gives the bare new base.
  EXPECT_EQ(config.getServerUrl("media"), "http://table.example/media/") << "worked out once";
  EXPECT_EQ(config.getServerUrl("none"), "http://other.example");
  // Both objects outlive the test, so the suffixes, the cached addresses and the changed base are
  // cleared for the tests that follow.
  config.serverSuffixDic.clear();
  config.serverDic.clear();
  KesServerSettings::shared().reload();
}

}  // namespace
