// A colour as red, green, blue and alpha fractions (0..1), not premultiplied.
// Plain value; any thread.
#pragma once

#include <cstdint>
#include <ostream>

namespace kes {

struct Color {
  double red = 0, green = 0, blue = 0, alpha = 0;

  constexpr Color() = default;
  constexpr Color(double r, double g, double b, double a = 1.0) : red(r), green(g), blue(b), alpha(a) {}
  friend constexpr bool operator==(const Color&, const Color&) = default;

  static constexpr Color colorWithWhite(double white, double alpha) { return {white, white, white, alpha}; }
  static constexpr Color rgb255(int r, int g, int b, double alpha = 1.0) {
    return {r / 255.0, g / 255.0, b / 255.0, alpha};
  }
  static constexpr Color clearColor() { return {0, 0, 0, 0}; }
  static constexpr Color blackColor() { return {0, 0, 0, 1}; }
  static constexpr Color whiteColor() { return {1, 1, 1, 1}; }
  static constexpr Color grayColor() { return {0.5, 0.5, 0.5, 1}; }
  static constexpr Color lightGrayColor() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
  static constexpr Color darkGrayColor() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }
  static constexpr Color redColor() { return {1, 0, 0, 1}; }
  static constexpr Color greenColor() { return {0, 1, 0, 1}; }
  static constexpr Color blueColor() { return {0, 0, 1, 1}; }
  static constexpr Color orangeColor() { return {1, 0.5, 0, 1}; }
  static constexpr Color yellowColor() { return {1, 1, 0, 1}; }

  Color withAlpha(double a) const { return {red, green, blue, a}; }
  bool isClear() const { return alpha <= 0.0; }
  // Each channel rounded to 0..255, as a picture stores it.
  uint32_t argb32() const;
  static Color fromArgb32(uint32_t argb);
  // Straight mix: from at t = 0, to at t = 1.
  static Color interpolate(const Color& from, const Color& to, double t);
};

std::ostream& operator<<(std::ostream& out, const Color& c);

}  // namespace kes
