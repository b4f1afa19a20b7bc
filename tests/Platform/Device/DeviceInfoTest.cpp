/*
 * Compares DeviceInfo's network and hardware facts with the running machine, since the right
 * values differ from host to host. The interface name is static state shared by the tests: it
 * steers both address lookups, and an empty name leaves the choice to DeviceInfo. A test that
 * names an interface therefore puts the empty name back.
 */
#include "Platform/Device/DeviceInfo.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <unistd.h>

#include <regex>

using kes::DeviceInfo;

TEST(DeviceInfo, MacAddressIsSeventeenCharacterUpperHexWhenAnInterfaceExists) {
  DeviceInfo::setInterfaceName("");
  if (DeviceInfo::interfaceName().empty()) GTEST_SKIP() << "no non-loopback interface on this machine";
  auto mac = DeviceInfo::macAddress();
  ASSERT_TRUE(mac.has_value()) << DeviceInfo::interfaceName();
  // Six pairs of hex digits plus five colons make 17.
  EXPECT_EQ(mac->size(), 17u);
  EXPECT_TRUE(std::regex_match(*mac, std::regex("([0-9A-F]{2}:){5}[0-9A-F]{2}"))) << *mac;
}

TEST(DeviceInfo, NamedInterfaceThatDoesNotExistGivesNoAddresses) {
  DeviceInfo::setInterfaceName("kes-none0");
  EXPECT_EQ(DeviceInfo::interfaceName(), "kes-none0");
  EXPECT_FALSE(DeviceInfo::macAddress().has_value());
  EXPECT_FALSE(DeviceInfo::ipv4Address().has_value());
  DeviceInfo::setInterfaceName("");
}

TEST(DeviceInfo, MachineFactsAreFilled) {
  EXPECT_FALSE(DeviceInfo::model().empty());
  EXPECT_FALSE(DeviceInfo::systemVersion().empty());
  EXPECT_FALSE(DeviceInfo::machineName().empty());
  EXPECT_GT(DeviceInfo::physicalMemory(), 0u);
  // Memory figures change while the test runs, so they are held to bounds rather than exact
  // values.
  EXPECT_LE(DeviceInfo::freeMemory(), DeviceInfo::physicalMemory());
  EXPECT_GT(DeviceInfo::residentSize(), 0u);
  EXPECT_LT(DeviceInfo::residentSize(), DeviceInfo::physicalMemory());
}

// What the client reports as the machine is the hardware name; the host name
// is the owner's own and is never sent.
TEST(DeviceInfo, MachineNameIsTheKernelsMachineFieldNotTheHostName) {
  utsname system{};
  ASSERT_EQ(uname(&system), 0);
  // gethostname may leave a cut-off name unterminated; the zeroed buffer with its last byte held
  // back keeps it terminated.
  char host[256] = {};
  gethostname(host, sizeof(host) - 1);
  EXPECT_EQ(DeviceInfo::machineName(), system.machine) << "host name " << host;
}
