// The plot card of the detail page ("内容简介"): the synopsis in as many
// lines as fit 448 × 188; the card's height follows the text, from 74 to
// 234. With a text a tap tells the delegate.
// Make it with std::make_shared and then init(). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/MediaPage/MediaCardView.h"
#include "Classes/UI/MediaPage/MediaPlotSummaryDelegate.h"
#include "Platform/UIKit/Button.h"

class MediaPlotSummaryView : public MediaCardView {
 public:
  static constexpr double kDefaultHeight = 234;
  static constexpr double contentViewMinHeight = 28;
  static constexpr double viewBorder = 11;

  MediaPlotSummaryView();

  std::weak_ptr<MediaPlotSummaryDelegate> delegate;
  std::shared_ptr<kes::Button> contentBtn;
  std::shared_ptr<kes::Label> contentLabel;

  static kes::Rect defaultViewFrame() { return {529, 66, 470, 234}; }
  static kes::Point contentViewOrigin() { return {11, 35}; }
  static kes::Size contentViewMaxSize() { return {448, 188}; }
  // The card's height for a text of the given laid-out height.
  static double heightForTextHeight(double textHeight);

  void init();
  void refresh(const std::string& plots);
  // The card's height less 234: 0 or negative.
  double offsetCompareToDefaut() const { return frame().height() - kDefaultHeight; }
};
