// A row's place in a table: its section and its row within the section,
// both from 0. Plain value; any thread.
#pragma once

#include <compare>
#include <ostream>

namespace kes {

struct IndexPath {
  int section = 0;
  int row = 0;

  static constexpr IndexPath indexPathForRow(int row, int section) { return {section, row}; }
  friend constexpr auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const IndexPath& p) {
  return out << "[" << p.section << ", " << p.row << "]";
}

}  // namespace kes
