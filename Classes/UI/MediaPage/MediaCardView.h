// The common look of the detail page's cards: the stretched card picture
// behind everything, framed on the bounds grown by 4 on every side, and a
// bold title at the top left.
#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"

class MediaCardView : public kes::View {
 public:
  explicit MediaCardView(const kes::Rect& frame) : kes::View(frame) {}

  std::shared_ptr<kes::ImageView> bgImageView;
  std::shared_ptr<kes::Label> titleLabel;

  static kes::Rect bgImageFrameWithBound(const kes::Rect& bounds) {
    return {bounds.x() - 4, bounds.y() - 4, bounds.width() + 8, bounds.height() + 8};
  }
  static kes::Rect titleFrame() { return {11, 11, 100, 14}; }

 protected:
  void createBackgroundAndTitle(const std::string& title);
  // Frames the background again after the card changed its size.
  void reframeBackground();
};
