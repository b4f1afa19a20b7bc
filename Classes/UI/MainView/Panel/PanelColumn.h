// Layout the panels' row columns share: a scroll view that does not bounce,
// rows of the default row size stacked from the top, and a column whose
// height is its number of slots times the row height.
#pragma once

#include <cstddef>
#include <memory>

#include "Platform/UIKit/ScrollView.h"

class PanelColumn {
 public:
  static constexpr double kRowWidth = 273;
  static constexpr double kRowHeight = 46;

  static kes::Rect getColumnRect() { return {0, 0, 273, 500}; }
  // A clear scroll view at the frame, its content the frame's size until rows exist.
  static std::shared_ptr<kes::ScrollView> makeScrollView(const kes::Rect& frame);
  // Row i of a column: 0, i x the row's height, the row's width and height.
  static kes::Rect rowRect(const kes::Rect& rowFrame, size_t index);
  // The column keeps x, y and width; its height becomes slots x row height.
  static void fitHeight(kes::View& column, size_t slots);
  // Adds the column to the scroll view; the content is as tall as the column.
  static void placeInScrollView(kes::ScrollView& scrollView, const std::shared_ptr<kes::View>& column);
};
