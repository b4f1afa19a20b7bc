/*
 * Lays out a result card from whichever labels its owner has set and turns a tap into a snapshot
 * plus a call to the results page. layout() places the parts and makes the divider, but reAddAll()
 * is what puts them on the card, so it has to run afterwards. A tap passes through two timers, one
 * before handling and one before unlocking, and lock is held across both.
 */
#include "Classes/UI/MainView/Search/SearchResultItemView.h"

#include "Classes/UI/MainView/Search/ItemViewPressedDelegate.h"
#include "Classes/Utility/CommonApi.h"
#include "Platform/Foundation/RunLoop.h"

namespace {

// The 20-point caps keep the image's corners unstretched at any card size.
kes::Image cardBackground(const char* name) { return kes::Image::imageNamed(name).stretchableImageWithLeftCapWidth(20, 20); }

void placeLabel(kes::Label& label, const kes::Rect& frame, const kes::Font& font, const kes::Color& color) {
  label.setFrame(frame);
  label.setFont(font);
  label.setTextColor(color);
  label.setBackgroundColor(kes::Color::clearColor());
  label.setLineBreakMode(kes::LineBreakMode::TailTruncation);
}

}  // namespace

SearchResultItemView::SearchResultItemView(const kes::Rect& frame) : kes::Button(frame) {
  setBackgroundImage(cardBackground("card_bg.png"), kes::ControlStateNormal);
  setBackgroundImage(cardBackground("card_bg_press.png"), kes::ControlStateHighlighted);
  setBackgroundColor(kes::Color::clearColor());
  setExclusiveTouch(true);
}

std::shared_ptr<SearchResultItemView> SearchResultItemView::create(const kes::Rect& frame) {
  auto card = std::make_shared<SearchResultItemView>(frame);
  std::weak_ptr<SearchResultItemView> self = card;
  // The target is attached here because the constructor has no shared pointer to itself yet; a
  // card built by the constructor alone does not react to taps. The weak capture keeps the card
  // from owning itself through its own target.
  card->addTarget(self, kes::ControlEventTouchUpInside, [self](kes::Control&) {
    if (auto item = self.lock()) item->delayForPressEvent();
  });
  return card;
}

std::weak_ptr<SearchResultItemView> SearchResultItemView::weakSelf() {
  return std::static_pointer_cast<SearchResultItemView>(shared_from_this());
}

// ---- layout ----

// The lines stack from y 62, 24 points apart; only those present take room,
// and the release line closes the column.
void SearchResultItemView::layoutNew() {
  const kes::Font lineFont = kes::Font::fontWithName("HelveticaNeue", 15);
  const kes::Color dark = kes::Color::colorWithWhite(0.2, 1);
  if (pic) pic->setFrame({15, 15, 124, 181});
  if (name) placeLabel(*name, {149, 16, 280, 24}, kes::Font::fontWithName("HelveticaNeue", 20), dark);
  if (score)
    placeLabel(*score, {439, 18, 40, 24}, kes::Font::fontWithName("HelveticaNeue-Bold", 20),
               {0.949, 0.396, 0.133, 1});
  double y = 62;
  for (const auto& line : {othername, director, actor, compere, type}) {
    // Only othername is also skipped when its text is empty. With it empty and director and actor
    // set, those two land at y 62 and 86, and reldata at 110.
    if (!line || (line == othername && line->text().empty())) continue;
    placeLabel(*line, {149, y, 330, 18}, lineFont, dark);
    y += 24;
  }
  if (reldata) placeLabel(*reldata, {149, y, 330, 18}, lineFont, dark);
  drawLine();
}

void SearchResultItemView::drawLine() {
  // Created once and reused, so repeated layouts do not pile up dividers.
  if (!whiteLine) whiteLine = std::make_shared<kes::Button>();
  whiteLine->setFrame({150, 45, 322, 1});
  whiteLine->setBackgroundColor(kes::Color::rgb255(224, 224, 224));
  // The divider is itself a button and would otherwise take the taps that fall on it.
  whiteLine->setUserInteractionEnabled(false);
}

void SearchResultItemView::reAddAll() {
  // Loops over a copy because removal changes the subview list. The button's own title label and
  // image view are left in place.
  for (const auto& child : std::vector(subviews()))
    if (child.get() != &titleLabel() && child.get() != &imageView()) child->removeFromSuperview();
  for (const std::shared_ptr<kes::View>& part : std::initializer_list<std::shared_ptr<kes::View>>{
           pic, name, score, othername, director, actor, compere, type, reldata, whiteLine})
    if (part) addSubview(part);
}

// ---- the tap ----

void SearchResultItemView::delayForPressEvent() {
  // Tapped at 0 s, the card is handled at 0.1 s and unlocks at 0.3 s; a tap at 0.2 s is dropped
  // here.
  if (lock) return;
  lock = true;
  std::weak_ptr<SearchResultItemView> self = weakSelf();
  kes::RunLoop::main().schedule(kPressDelay, false, [self] {
    if (auto card = self.lock()) card->itemViewPressed();
  });
}

void SearchResultItemView::itemViewPressed() {
  if (mid) {
    // The order matters: the resting background goes in before the snapshot, the page gets the
    // image before the card, and the pressed background returns last.
    setBackgroundImageForRecord();
    recordImg();
    if (auto page = srViewPressedDelegate.lock()) {
      page->recordAniItemImage(img);
      page->itemSRpressed(*this);
    }
    setBackgroundImage(cardBackground("card_bg_press.png"), kes::ControlStateHighlighted);
  }
  // Outside the mid check, so a placeholder card unlocks too.
  std::weak_ptr<SearchResultItemView> self = weakSelf();
  kes::RunLoop::main().schedule(kUnlockDelay, false, [self] {
    if (auto card = self.lock()) card->requestUnlock();
  });
}

// The snapshot shows the card at rest, not pressed.
void SearchResultItemView::setBackgroundImageForRecord() {
  setBackgroundImage(cardBackground("card_bg.png"), kes::ControlStateHighlighted);
}

void SearchResultItemView::recordImg() { img = CommonApi::imageWithView(*this, 0, 1, 4, 4); }
