// One chosen filter's title in the list title: a thin grey split line and
// the text right of it, as wide as the text. Takes no touches.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/MainView/Menu/KesLabel.h"
#include "Platform/UIKit/View.h"

class KesFilterItem : public kes::View {
 public:
  KesFilterItem();
  explicit KesFilterItem(const kes::Rect& frame);

  std::shared_ptr<KesLabel> filterLabel;
  std::shared_ptr<kes::View> spiltLine;
  std::string lblText;

  void createFilterItem();
  void createFilterLabel();
  void createSpiltLine();

  static kes::Rect getLabelInitRect() { return {14, 0, 0, 0}; }
  static kes::Rect getSpiltLineRect() { return {7, 4, 1, 18}; }
  static kes::Color getSpiltLineColor() { return {0.8, 0.8, 0.8, 1.0}; }
  static kes::Color getLabelTextColor() { return {0.396, 0.396, 0.396, 1.0}; }
  static int getLabelFontSize() { return 20; }
  static kes::Font getLabelFont() { return kes::Font::fontWithName("HelveticaNeue", getLabelFontSize()); }
};
