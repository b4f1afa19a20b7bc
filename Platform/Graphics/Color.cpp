/*
 * Packs colours into 32-bit words with alpha in the top byte, unpacks them, mixes two and prints
 * one for logs or tests.
 */
#include "Platform/Graphics/Color.h"

#include <algorithm>
#include <cmath>

namespace kes {

namespace {
uint32_t channel(double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
}  // namespace

uint32_t Color::argb32() const {
  return (channel(alpha) << 24) | (channel(red) << 16) | (channel(green) << 8) | channel(blue);
}

Color Color::fromArgb32(uint32_t v) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0, (v >> 24) / 255.0};
}

// t is not clamped, so a value outside 0..1 extrapolates.
Color Color::interpolate(const Color& from, const Color& to, double t) {
  auto mix = [t](double a, double b) { return a + (b - a) * t; };
  return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue), mix(from.alpha, to.alpha)};
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
  return out << "rgba(" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
}

}  // namespace kes
