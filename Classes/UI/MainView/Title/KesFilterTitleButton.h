// The title of a list channel: the channel's label in black followed by the
// titles of the chosen filters, each after a split line; past x 400 further
// titles show as "...". As wide as its content (40 high); the main screen
// centres it. Takes no touches.
#pragma once

#include <string>
#include <vector>

#include "Platform/UIKit/Button.h"

class KesFilterTitleButton : public kes::Button {
 public:
  KesFilterTitleButton();

  std::vector<std::string> titleArray;
  std::string channelTitle;

  void setChannelTitle(const std::string& title) { channelTitle = title; }
  void setTitleArray(std::vector<std::string> titles) { titleArray = std::move(titles); }

  void createButton();
  int createChannel(int x);
  int createFilterLabel(int x, size_t index);
  void createFilterLabel(int x);

  static kes::Rect getLabelRect(int x) { return {double(x), 10, 0, 0}; }
  static int getLabelFontSize() { return 20; }
  static kes::Font getLabelFont() { return kes::Font::fontWithName("HelveticaNeue", getLabelFontSize()); }
  static kes::Color getChannelLabelTextColor() { return kes::Color::blackColor(); }
  static constexpr int kEllipsisFrom = 400;

 private:
  void createLabels();
  int addFilterItem(int x, const std::string& text);
};
