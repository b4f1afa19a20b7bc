// Which lines reach the log at each level.
#include "Platform/Foundation/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Log, TracesAreDebugLinesAndErrorsAreAlwaysWritten) {
  for (auto level : {kes::Log::Level::Info, kes::Log::Level::Debug}) {
    std::vector<std::string> lines;
    // The sink captures a local vector, so the previous sink must be back before the iteration
    // ends and the vector is destroyed.
    auto previous = kes::Log::setSink([&lines](const std::string& line) { lines.push_back(line); });
    kes::Log::setLevel(level);
    kes::Log::traceAt("showNavigationMenu", 12);
    kes::Log::errorAt("createDismissButton", 34);
    kes::Log::setLevel(kes::Log::Level::Info);
    kes::Log::setSink(previous);
    std::vector<std::string> want{"Error occurs at: createDismissButton 34"};
    // The trace was logged before the error, so it goes to the front. At Info the error stands
    // alone.
    if (level == kes::Log::Level::Debug) want.insert(want.begin(), "showNavigationMenu is called. line is 12");
    EXPECT_EQ(lines, want) << (level == kes::Log::Level::Debug ? "debug" : "info");
  }
}

}  // namespace
