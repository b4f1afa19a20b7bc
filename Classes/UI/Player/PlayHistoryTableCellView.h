// One card of the play-history page: poster, name, last position and age,
// and a watch button; a tap on the card or the button continues the play.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/UI/Player/PlayHistoryCellButtonEventDelegate.h"
#include "Classes/UI/Player/PlayHistoryDispInfo.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"

class PlayHistoryTableCellView : public kes::View {
 public:
  static constexpr double kCardTapDelaySeconds = 0.1;

  PlayHistoryTableCellView(const kes::Rect& frame, const PlayHistoryDispInfo& info,
                           std::weak_ptr<PlayHistoryCellButtonEventDelegate> buttonDeleGate);

  PlayHistoryDispInfo info;
  std::weak_ptr<PlayHistoryCellButtonEventDelegate> buttonDelegate;
  std::shared_ptr<kes::ImageView> posterView;
  std::shared_ptr<kes::Label> nameLabel;
  std::shared_ptr<kes::Label> positionLabel;
  std::shared_ptr<kes::Label> ageLabel;
  std::shared_ptr<kes::Button> watchButton;
  std::shared_ptr<kes::Button> cardButton;

  // "hh:mm:ss"; negative seconds count as 0.
  static std::string positionText(int seconds);
  // "%d秒钟前", "%d分钟前", "%d小时前", or the month and day of the stored time;
  // "" for a stored time that does not read as one.
  static std::string ageText(const std::string& now, const std::string& startPlayTime);
  // The poster at scale 0.3, or the placeholder.
  static kes::Image posterImage(const std::optional<std::string>& imageName);

  void draw();

 private:
  void continuePlay();
};
