// A width and a height in points. Plain value; any thread.
#pragma once

namespace kes {

struct Size {
  double width = 0;
  double height = 0;

  constexpr Size() = default;
  constexpr Size(double w, double h) : width(w), height(h) {}
  friend constexpr bool operator==(const Size&, const Size&) = default;
};

}  // namespace kes
