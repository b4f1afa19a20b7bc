/*
 * Checks the text and numbers that describe the device: its identification string, screen
 * resolution and system version. Most cases pass their input in, so the results don't depend on
 * the machine that runs them.
 */
#include <gtest/gtest.h>

#include "Classes/Utility/SystemProperties.h"
#include "Classes/Utility/UIDeviceDev.h"
#include "Classes/Utility/Utility_SystemInfo.h"

// The three parts are joined with underscores; blanks inside a part become underscores too, and
// commas become full stops, so "iPad2,1" ends as "iPad2.1".
TEST(UIDeviceDev, JoinsModelVersionAndMachineWithoutCommasOrBlanks) {
  struct Case { const char* model; const char* version; const char* machine; const char* want; };
  const Case cases[] = {
      {"iPad", "5.1.1", "iPad2,1", "iPad_5.1.1_iPad2.1"},
      {"x86_64", "6.1.0-13 amd64", "my tablet,2", "x86_64_6.1.0-13_amd64_my_tablet.2"},
      {"iPad Simulator", "4.3", "a,b,c", "iPad_Simulator_4.3_a.b.c"},
  };
  for (const auto& c : cases) EXPECT_EQ(UIDeviceDev::dev(c.model, c.version, c.machine), c.want) << c.machine;
  EXPECT_EQ(UIDeviceDev::dev().find(' '), std::string::npos);
}

TEST(SystemProperties, ScreenResolutionIsHeightThenWidth) {
  EXPECT_EQ(SystemProperties::screenResolutionString({768, 1024}), "1024*768");
  // Each side is rounded to the nearest whole number: 480.6 gives 481 and 320.4 gives 320.
  EXPECT_EQ(SystemProperties::screenResolutionString({320.4f, 480.6f}), "481*320");
  EXPECT_EQ(SystemProperties::screenResolutionString(), "1024*768");
}

TEST(Utility_SystemInfo, SystemVersionAsNumbers) {
  struct Case { const char* version; double number; int typeNum; int type; };
  // "5.1.1" gives 5.11 and 511, while "4.3", with no third part, gives the number 4.3 but 0 as
  // typeNum. An empty version gives zeros and type 3.
  const Case cases[] = {
      {"5.1.1", 5.11, 511, 5}, {"4.3", 4.3, 0, 4}, {"6.1.0-13-amd64", 6.1, 610, 3}, {"", 0, 0, 3},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Utility_SystemInfo::currentIOSVersion(c.version), c.number, 1e-9) << c.version;
    EXPECT_EQ(Utility_SystemInfo::currentSystemTypeNum(c.version), c.typeNum) << c.version;
    EXPECT_EQ(Utility_SystemInfo::currentSystemType(c.version), c.type) << c.version;
  }
  EXPECT_EQ(Utility_SystemInfo::getResolution(Utility_SystemInfo::currentPlatformType("iPad2,1")), "1024x768");
  EXPECT_EQ(Utility_SystemInfo::currentPlatformType("x86_64"), 2);
}
