// What the journeys share of their scripts: the taps that close and open the
// right menu and go back, the settle that waits out the transfers, and the
// colour helpers their checks describe pixels with.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"

namespace journey {

// Points on the 1024 x 768 landscape screen.
inline constexpr const char* kCloseMenu = "tap 300 400\n";
inline constexpr const char* kOpenMenu = "tap 990 23\nwait 1\n";
inline constexpr const char* kBack = "tap 28 23\n";
inline constexpr const char* kSettle = "settle 60\n";

inline std::string repeated(const std::string& line, int times) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += line;
  return lines;
}

// "00:00:00" to "00:01:59", the clock texts of the player's bar and the
// history cards.
inline std::vector<std::string> clockTexts() {
  std::vector<std::string> texts;
  char text[16];
  for (int s = 0; s < 120; ++s) {
    std::snprintf(text, sizeof text, "00:%02d:%02d", s / 60, s % 60);
    texts.push_back(text);
  }
  return texts;
}

inline bool near(const kes::Color& a, const kes::Color& b, double tolerance = 0.08) {
  return std::abs(a.red - b.red) < tolerance && std::abs(a.green - b.green) < tolerance &&
         std::abs(a.blue - b.blue) < tolerance;
}

inline std::string describe(const kes::Color& c) {
  return "(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " + std::to_string(c.blue) + ")";
}

}  // namespace journey
