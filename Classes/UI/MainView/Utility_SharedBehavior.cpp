/*
 * Raises the no-network prompt and fills a view with a picture and a line of text for its empty
 * states. The builders add subviews to the view they are given and keep no hold on it, so a second
 * call adds a second set. Positions are worked out once from the view's current size, which must
 * therefore be set beforehand.
 */
#include "Classes/UI/MainView/Utility_SharedBehavior.h"

#include "Classes/Common/KesPrompt.h"
#include "Classes/Utility/NetworkSupporting.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"

namespace {

std::shared_ptr<kes::Label> emptyStateLabel(const kes::Rect& frame, const std::string& text,
                                            kes::TextAlignment alignment) {
  auto label = std::make_shared<kes::Label>(frame);
  label->setBackgroundColor(kes::Color::clearColor());
  label->setFont(kes::Font::fontWithName("HelveticaNeue", 25));
  label->setTextColor({0.549, 0.549, 0.549, 1.0});
  label->setShadowColor(kes::Color(1, 1, 1, 0.2));
  label->setShadowOffset({0.2, 0.2});
  label->setTextAlignment(alignment);
  label->setText(text);
  return label;
}

std::shared_ptr<kes::ImageView> picture(const kes::Rect& frame, const char* name) {
  auto view = std::make_shared<kes::ImageView>(frame);
  view->setImage(kes::Image::imageNamed(name));
  return view;
}

}  // namespace

void Utility_SharedBehavior::checkNetworkShowNoNetWorkWarning() {
  if (!NetworkSupporting::isInternetAccess()) KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoNetwork);
}

void Utility_SharedBehavior::createNoResultView(kes::View& view) {
  const kes::Rect bounds = view.bounds();
  // In a 1024 by 768 view x is (1024 - 178) / 2 = 423 and y is 363 - 83 = 280. The picture then
  // ends at 446 and the label starts at 458.
  const double x = (bounds.width() - 178) / 2;
  const double y = (bounds.height() - 42) / 2 - 83;
  view.addSubview(picture({x, y, 178, 166}, "search-no-result"));
  view.addSubview(emptyStateLabel({x, y + 178, 178, 42}, "暂无相关影片", kes::TextAlignment::Center));
}

void Utility_SharedBehavior::createNoNetWorkView(kes::View& view) {
  // The comparison is exact: 768 gives 270, any other height 220.
  const double y0 = view.frame().height() == 768 ? 270 : 220;
  view.addSubview(picture({402, y0, 233, 145}, "sr_no_net"));
  view.addSubview(emptyStateLabel({352, y0 + 168, 333, 23}, "网络不可用，请检查网络连接", kes::TextAlignment::Left));
}
