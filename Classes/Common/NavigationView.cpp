/*
 * Builds the bar in layers: the constructor adds the stretched background and then the title above
 * it, and a back button goes on top once initBackButton is called. The title can be set as soon as
 * the bar exists, but a back action needs the button first. pageBar runs these steps in that
 * order.
 */
#include "Classes/Common/NavigationView.h"

#include "Platform/Graphics/Font.h"
#include "Platform/UIKit/ImageView.h"

namespace {
constexpr kes::Rect kBarFrame{0, 0, 1024, 49};
}  // namespace

NavigationView::NavigationView(const std::string& bkImageName) : kes::View(kBarFrame) {
  imgBk = kes::Image::imageNamed(bkImageName);
  // The bar's own frame doubles as the child's frame, which fits because kBarFrame starts at 0, 0.
  auto background = std::make_shared<kes::ImageView>(frame());
  background->setImage(imgBk.stretchableImageWithLeftCapWidth(1, 15));
  addSubview(background);
  initTitle();
}

void NavigationView::initTitle() {
  const kes::Rect bar = frame();
  // The label keeps the bar's full height but starts 2 points higher, so it spans y -2 to 47.
  labelTitle = std::make_shared<kes::Label>(kes::Rect(bar.x(), bar.y() - 2, bar.width(), bar.height()));
  labelTitle->setTextAlignment(kes::TextAlignment::Center);
  labelTitle->setBackgroundColor(kes::Color::clearColor());
  labelTitle->setFont(kes::Font::fontWithName("HelveticaNeue", 20));
  addSubview(labelTitle);
}

void NavigationView::setTitle(const std::string& title, const kes::Color& ByTxtColor) {
  labelTitle->setText(title);
  labelTitle->setTextColor(ByTxtColor);
}

void NavigationView::initBackButton(const kes::Rect& frame, const std::string& ByBtnImg,
                                    const std::string& ByBtnPressImg) {
  btnBack = std::make_shared<kes::Button>(frame);
  btnBack->setBackgroundImage(kes::Image::imageNamed(ByBtnImg), kes::ControlStateNormal);
  btnBack->setBackgroundImage(kes::Image::imageNamed(ByBtnPressImg), kes::ControlStateHighlighted);
  btnBack->setExclusiveTouch(true);
  addSubview(btnBack);
}

void NavigationView::addBackBtnTarget(std::weak_ptr<void> target, kes::Control::Action action,
                                      unsigned forControlEvents) {
  if (btnBack) btnBack->addTarget(std::move(target), forControlEvents, std::move(action));
}

void NavigationView::setBlackColorLowVersion() {
  if (systemVersion >= 5) return;
  setBackgroundColor(kes::Color::clearColor());
  setAlpha(0.7);
}

std::shared_ptr<NavigationView> NavigationView::pageBar(const std::string& title, std::weak_ptr<void> owner,
                                                        kes::Control::Action back) {
  auto bar = std::make_shared<NavigationView>("nb_bg100.png");
  // The constructor laid out the background and title for 49 points; this changes the bar's own
  // frame to 46, the height also given to the back button.
  bar->setFrame({0, 0, 1024, 46});
  bar->initBackButton({0, 0, 80, 46}, "nb_back.png", "nb_back_press.png");
  bar->addBackBtnTarget(std::move(owner), std::move(back), kes::ControlEventTouchUpInside);
  bar->setTitle(title, kes::Color::colorWithWhite(0.2, 1));
  return bar;
}
