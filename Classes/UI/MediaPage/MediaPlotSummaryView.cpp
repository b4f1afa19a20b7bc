/*
 * Measures the synopsis and fits its card to the text. init() builds the title and a hidden button
 * over the card; refresh() then adds a label of the measured size and resizes the card, its
 * background and the button. refresh() uses the button, so init() has to run first.
 */
#include "Classes/UI/MediaPage/MediaPlotSummaryView.h"

#include <cmath>

#include "Platform/Graphics/Font.h"

namespace {
constexpr double kPlotLineHeight = 17;
}  // namespace

MediaPlotSummaryView::MediaPlotSummaryView() : MediaCardView(defaultViewFrame()) {}

double MediaPlotSummaryView::heightForTextHeight(double textHeight) {
  // The 35 above the text, at least 28 for the text, and 11 below: a text 51 high gives 97, one 10
  // high gives 74.
  const kes::Point origin = contentViewOrigin();
  return origin.y + std::max(textHeight, contentViewMinHeight) + viewBorder;
}

void MediaPlotSummaryView::init() {
  createBackgroundAndTitle("内容简介");
  contentBtn = std::make_shared<kes::Button>(bgImageFrameWithBound(bounds()));
  contentBtn->setBackgroundImage(
      kes::Image::imageNamed("card_bg_press.png").stretchableImageWithLeftCapWidth(20, 20), kes::ControlStateHighlighted);
  contentBtn->setBackgroundColor(kes::Color::clearColor());
  contentBtn->setExclusiveTouch(true);
  contentBtn->setHidden(true);
  // Weak, so the button the card owns does not own the card. A constructor could not get this
  // handle, hence init().
  std::weak_ptr<kes::View> self = weak_from_this();
  contentBtn->addTarget(self, kes::ControlEventTouchUpInside, [this](kes::Control&) {
    if (auto d = delegate.lock()) d->didMediaPlotSummaryViewClicked(*this);
  });
  addSubview(contentBtn);
  // The button was added after the title and would otherwise lie over it.
  bringSubviewToFront(titleLabel.get());
}

void MediaPlotSummaryView::refresh(const std::string& plots) {
  contentBtn->setHidden(plots.empty());
  const auto font = kes::Font::fontWithName("HelveticaNeue", 14);
  const kes::Size size = font.sizeWithText(plots, contentViewMaxSize(), kes::LineBreakMode::WordWrap);
  contentLabel = std::make_shared<kes::Label>(kes::Rect{contentViewOrigin().x, contentViewOrigin().y, size.width, size.height});
  contentLabel->setBackgroundColor(kes::Color::clearColor());
  contentLabel->setLineBreakMode(kes::LineBreakMode::TailTruncation);
  contentLabel->setFont(font);
  contentLabel->setTextColor({0.4, 0.4, 0.4, 1});
  // Whole lines of 17: a height of 188 gives 11.
  contentLabel->setNumberOfLines(static_cast<int>(std::floor(size.height / kPlotLineHeight)));
  contentLabel->setText(plots);
  addSubview(contentLabel);
  kes::Rect f = frame();
  setFrame({f.x(), f.y(), f.width(), heightForTextHeight(size.height)});
  reframeBackground();
  // Follows setFrame(), because bounds() must already have the new height.
  contentBtn->setFrame(bgImageFrameWithBound(bounds()));
}
