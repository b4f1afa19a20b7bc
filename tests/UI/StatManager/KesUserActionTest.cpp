/*
 * Checks the usage log line written at start-up, field by field, and the conversion of elapsed
 * time. The line is read from the manager's buffer, split at its commas and compared with what the
 * device calls return.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Classes/UI/StatManager/KesUserAction.h"
#include "Classes/UI/StatManager/KestrovaStatManager.h"
#include "Classes/Utility/UIDeviceDev.h"
#include "Platform/Device/DeviceInfo.h"
#include "tests/UI/StatManager/UsageLogTestSupport.h"

namespace usagelogtest {
namespace {

// An empty field between commas is kept, but one after the last comma is not: "a,,b" gives three
// fields and "a,b," only two.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, ',');) out.push_back(f);
  return out;
}

TEST_F(UsageLogTest, BootstrapLineFieldsAndBuffering) {
  KesUserAction().bootStartUpdate();
  ASSERT_EQ(manager->arrayAllStat.size(), 1u);
  auto f = fields(manager->arrayAllStat[0]);
  ASSERT_EQ(f.size(), 15u) << manager->arrayAllStat[0];
  EXPECT_EQ(f[0], "bootstrap");
  EXPECT_EQ(f[1], std::to_string(static_cast<long long>(kes::Date::secondsSince1970(kes::Date::now()))));
  // An address the device cannot supply has to appear as an empty field, so the later positions do
  // not shift.
  EXPECT_EQ(f[2], kes::DeviceInfo::ipv4Address().value_or(""));
  EXPECT_EQ(f[3], UIDeviceDev::dev());
  EXPECT_EQ(f[4], kes::DeviceInfo::macAddress().value_or(""));
  EXPECT_EQ(f[5], "1.2.2.2");
  EXPECT_EQ(f[7], "1");
  EXPECT_EQ(f[9], "1");
  EXPECT_EQ(f[10], "1024*768");
  // Bytes divided down to whole MiB; the remainder is dropped.
  EXPECT_EQ(f[11], std::to_string(kes::DeviceInfo::physicalMemory() / 1048576));
  EXPECT_EQ((std::vector<std::string>{f[12], f[13], f[14]}), (std::vector<std::string>{"0", "0", "0"}));
}

TEST(KesUserActionElapsed, MillisecondsUnlessTheClockWentBack) {
  struct Case { double seconds; double want; };
  // 0.25 seconds become 250, but a negative span is passed through unscaled: -2 stays -2 and does
  // not become -2000.
  const Case cases[] = {{0.0, 0.0}, {0.25, 250.0}, {-2.0, -2.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(KesUserAction::elapsedField(c.seconds), c.want) << c.seconds;
}

}  // namespace
}  // namespace usagelogtest
