/*
 * Builds small views ready to be placed and keeps no state; the caller adds them to a parent and
 * attaches the button's action.
 */
#include "Classes/UI/Setting/SettingPageParts.h"

#include "Platform/Graphics/Font.h"

std::shared_ptr<kes::Label> SettingPageParts::titleLabel(const kes::Rect& frame, const std::string& text, int grey) {
  auto title = std::make_shared<kes::Label>(frame);
  title->setText(text);
  title->setFont(kes::Font::fontWithName("HelveticaNeue", 20));
  title->setTextColor(kes::Color::rgb255(grey, grey, grey));
  title->setTextAlignment(kes::TextAlignment::Center);
  title->setShadowColor(kes::Color::whiteColor());
  title->setShadowOffset({0, 1});
  title->setBackgroundColor(kes::Color::clearColor());
  return title;
}

std::shared_ptr<kes::Button> SettingPageParts::backButton() {
  auto back = std::make_shared<kes::Button>(kes::Rect(0, 0.5, 80, 46));
  back->setBackgroundImage(kes::Image::imageNamed("navigationBackView_"), kes::ControlStateNormal);
  back->setBackgroundImage(kes::Image::imageNamed("navigationBackViewPress_"), kes::ControlStateHighlighted);
  return back;
}

void SettingPageParts::fade(const std::shared_ptr<kes::View>& view, double alpha, double duration) {
  // A null view is ignored, so callers need not check that a title bar was made.
  if (!view) return;
  // The block copies the shared pointer, which keeps the view alive for as long as the block
  // exists.
  kes::View::animate(duration, [view, alpha] { view->setAlpha(alpha); });
}
