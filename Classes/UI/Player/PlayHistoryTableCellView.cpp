/*
 * Draws one play-history card and passes its taps on. The constructor only stores the shown data
 * and the delegate; draw() then builds the subviews from back to front, using the static helpers
 * for the position, age and poster. A tap on the card, after a short delay, and a tap on the watch
 * button both end in continuePlay(), which gives the delegate the card's tag. The card must be
 * held by a shared_ptr before draw(), because its handlers are registered through a weak reference
 * to it.
 */
#include "Classes/UI/Player/PlayHistoryTableCellView.h"

#include <cstdio>

#include "Classes/Utility/ImageUtility.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Font.h"

namespace {

kes::Color grey(double g) { return {g, g, g, 1}; }

// Pads to at least two digits and never cuts: 7 gives "07" and 123 gives "123". The buffer holds
// the longest 64-bit value with its sign and terminator.
std::string twoDigits(long value) {
  char text[24];
  std::snprintf(text, sizeof text, value < 10 ? "0%ld" : "%ld", value);
  return text;
}

std::shared_ptr<kes::Label> smallLabel(const kes::Rect& frame, const std::string& text) {
  auto label = std::make_shared<kes::Label>(frame);
  label->setFont(kes::Font::fontWithName("HelveticaNeue", 12));
  label->setTextColor(grey(0.6));
  label->setBackgroundColor(kes::Color::clearColor());
  label->setText(text);
  return label;
}

}  // namespace

PlayHistoryTableCellView::PlayHistoryTableCellView(const kes::Rect& frame, const PlayHistoryDispInfo& shown,
                                                   std::weak_ptr<PlayHistoryCellButtonEventDelegate> buttonDeleGate)
    : kes::View(frame), info(shown), buttonDelegate(std::move(buttonDeleGate)) {}

// Negative positions count as 0. 3725 s gives 1 h, 2 min and 5 s, so "01:02:05"; hours are not
// wrapped into days, so 360000 s gives "100:00:00".
std::string PlayHistoryTableCellView::positionText(int seconds) {
  const long s = seconds < 0 ? 0 : seconds;
  return twoDigits(s / 3600) + ":" + twoDigits((s % 3600) / 60) + ":" + twoDigits(s % 60);
}

// Gives the age in the largest fitting unit, rounded down: 150 s shows 2 minutes and 7200 s shows
// 2 hours. From 86400 s on it shows the date instead. A time that does not parse gives an empty
// text.
std::string PlayHistoryTableCellView::ageText(const std::string& now, const std::string& startPlayTime) {
  const auto current = kes::DateFormatter::parse(now);
  const auto started = kes::DateFormatter::parse(startPlayTime);
  if (!current || !started) return "";
  // An interval below one second is raised to 1, so the text never shows zero or a negative age.
  const long age = std::max(1L, static_cast<long>(kes::Date::intervalBetween(*current, *started)));
  if (age < 60) return std::to_string(age) + "秒钟前";
  if (age < 3600) return std::to_string(age / 60) + "分钟前";
  if (age < 86400) return std::to_string(age / 3600) + "小时前";
  // Skips the year and its dash: "2024-03-09 12:00:00" gives the month and day, "03-09", with the
  // blank after them.
  return startPlayTime.substr(5, 6);
}

// The placeholder covers each way a poster can be missing: no name, no path for it, no file there,
// or a file that does not load as an image.
kes::Image PlayHistoryTableCellView::posterImage(const std::optional<std::string>& imageName) {
  if (imageName) {
    if (auto path = KesFilePathManager::sharedInstance().posterImageFullFileName(*imageName);
        path && kes::FileManager::exists(*path)) {
      kes::Image poster = kes::Image::imageWithContentsOfFile(*path);
      if (poster) return ImageUtility::scaleImage(poster, 0.3f);
    }
  }
  return kes::Image::imageNamed("placeholder_play_history.png");
}

void PlayHistoryTableCellView::draw() {
  auto background = std::make_shared<kes::ImageView>(bounds());
  background->setImage(kes::Image::imageNamed("card_bg.png").stretchableImageWithLeftCapWidth(20, 20));
  addSubview(background);

  std::weak_ptr<kes::View> weakSelf = weak_from_this();
  // Covers the whole card and is added before the poster, texts and watch button, so those lie
  // above it and the watch button can take its own taps.
  cardButton = std::make_shared<kes::Button>(bounds());
  cardButton->setBackgroundImage(kes::Image::imageNamed("card_bg_press.png").stretchableImageWithLeftCapWidth(20, 20),
                                 kes::ControlStateHighlighted);
  cardButton->setAlpha(0.14);
  cardButton->setExclusiveTouch(true);
  cardButton->addTarget(weakSelf, kes::ControlEventTouchUpInside, [weakSelf](kes::Control&) {
    // The timer holds the card weakly as well, so a card released during the delay is not called.
    kes::RunLoop::main().schedule(kCardTapDelaySeconds, false, [weakSelf] {
      if (auto card = std::static_pointer_cast<PlayHistoryTableCellView>(weakSelf.lock())) card->continuePlay();
    });
  });
  addSubview(cardButton);

  posterView = std::make_shared<kes::ImageView>(kes::Rect{20, 20, 76, 107});
  posterView->setImage(posterImage(info.imageName));
  addSubview(posterView);

  const auto nameFont = kes::Font::fontWithName("HelveticaNeue", 16);
  // 189 is the label's width. A name that does not fit gets the height of two lines, and anything
  // beyond them is cut with an ellipsis.
  const bool oneLine = nameFont.sizeWithText(info.mediaName).width < 189;
  const double nameHeight = oneLine ? nameFont.lineHeight() : 2 * nameFont.lineHeight();
  nameLabel = std::make_shared<kes::Label>(kes::Rect{111, 20, 189, nameHeight});
  nameLabel->setFont(nameFont);
  nameLabel->setTextColor(grey(0.2));
  nameLabel->setBackgroundColor(kes::Color::clearColor());
  nameLabel->setNumberOfLines(2);
  nameLabel->setLineBreakMode(kes::LineBreakMode::TailTruncation);
  nameLabel->setText(info.mediaName);
  addSubview(nameLabel);

  // The position and age row hangs below the name and moves with its height. With a line height of
  // 20 the name ends at 40 for one line and at 60 for two. The watch button does not move, so a
  // larger name font can push the row into it at 87.
  const double bottom = 20 + nameHeight;
  auto triangle = std::make_shared<kes::ImageView>(kes::Rect{112, bottom + 3, 8, 15});
  triangle->setImage(kes::Image::imageNamed("historywatch_triangle.png"));
  addSubview(triangle);
  positionLabel = smallLabel({122, bottom + 4, 50, 15}, positionText(info.lastEndPosition));
  addSubview(positionLabel);
  auto bar = smallLabel({177, bottom + 4, 6, 15}, "|");
  bar->setTextAlignment(kes::TextAlignment::Center);
  addSubview(bar);
  ageLabel = smallLabel({191, bottom + 4, 50, 15}, ageText(kes::DateFormatter::format(kes::Date::now()), info.startPlayTime));
  addSubview(ageLabel);

  watchButton = std::make_shared<kes::Button>(kes::Rect{107, 87, 92, 44});
  watchButton->setBackgroundImage(kes::Image::imageNamed("historywatchbtn.png"), kes::ControlStateNormal);
  watchButton->setBackgroundImage(kes::Image::imageNamed("historywatchbtn-press.png"), kes::ControlStateHighlighted);
  watchButton->setTitle("观看", kes::ControlStateNormal);
  watchButton->setTitleColor(grey(0.48), kes::ControlStateNormal);
  watchButton->titleLabel().setFont(kes::Font::fontWithName("HelveticaNeue", 16));
  watchButton->setExclusiveTouch(true);
  watchButton->addTarget(weakSelf, kes::ControlEventTouchUpInside, [this](kes::Control&) { continuePlay(); });
  addSubview(watchButton);
}

// The delegate is held weakly, so a tap after it is gone does nothing.
void PlayHistoryTableCellView::continuePlay() {
  if (auto d = buttonDelegate.lock()) d->onContinuePlayButtonPressed(info.tag);
}
