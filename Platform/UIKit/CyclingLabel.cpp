/*
 * Changes text by swapping the roles of two stacked labels, with current_ as the index of the one
 * that shows. setText fills the waiting label, flips the index, and either puts both labels at
 * rest at once or animates them from a start pose to an end pose. placeAtRest defines the resting
 * pose for setup, layout and the end of a transition. The counter transition_ lets a finishing
 * animation see whether a later setText has taken over.
 */
#include "Platform/UIKit/CyclingLabel.h"

namespace kes {

namespace {
std::shared_ptr<Label> innerLabel() {
  auto label = std::make_shared<Label>();
  // Label starts with a white background, which would cover the other label while both show.
  label->setBackgroundColor(Color::clearColor());
  return label;
}
}  // namespace

CyclingLabel::CyclingLabel() : CyclingLabel(Rect()) {}

CyclingLabel::CyclingLabel(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
  labels_ = {innerLabel(), innerLabel()};
  for (auto& l : labels_) addSubview(l);
  placeAtRest(*labels_[0], true);
  placeAtRest(*labels_[1], false);
}

const std::string& CyclingLabel::text() const { return labels_[current_]->text(); }

void CyclingLabel::setTextColor(const Color& color) {
  for (auto& l : labels_) l->setTextColor(color);
}
void CyclingLabel::setFont(const Font& font) {
  for (auto& l : labels_) l->setFont(font);
}
void CyclingLabel::setTextAlignment(TextAlignment alignment) {
  for (auto& l : labels_) l->setTextAlignment(alignment);
}
void CyclingLabel::setNumberOfLines(int lines) {
  for (auto& l : labels_) l->setNumberOfLines(lines);
}

// Undoes all that a transition may have left on the label: scale, shift, alpha and the hidden
// flag.
void CyclingLabel::placeAtRest(Label& label, bool visible) {
  const Rect b = bounds();
  label.setTransform(AffineTransform());
  label.setBounds(Rect(0, 0, b.width(), b.height()));
  label.setCenter(Point(b.midX(), b.midY()));
  label.setAlpha(visible ? 1 : 0);
  label.setHidden(!visible);
}

void CyclingLabel::setText(const std::string& text, bool animated) {
  // Counted for unanimated changes too, so the end of an earlier animation cannot hide a label
  // that shows the new text.
  const unsigned mine = ++transition_;
  Label& old = *labels_[current_];
  current_ = 1 - current_;
  Label& fresh = *labels_[current_];
  fresh.setText(text);
  const unsigned effect = effect_ == CyclingLabelTransitionEffectDefault ? CyclingLabelTransitionEffectCrossFade : effect_;
  if (!animated || duration_ <= 0) {
    placeAtRest(fresh, true);
    placeAtRest(old, false);
    return;
  }
  // Where the new text starts from and the old text goes to.
  const Rect b = bounds();
  const Point mid(b.midX(), b.midY());
  // With a height of 20, scrolling up starts the new text 20 below the middle and sends the old
  // one 20 above it; scrolling down mirrors this. Up wins if both bits are set.
  double shift = 0;
  if (effect & CyclingLabelTransitionEffectScrollUp) shift = b.height();
  else if (effect & CyclingLabelTransitionEffectScrollDown) shift = -b.height();
  // The label may still carry the pose of an earlier transition, so it is reset before the start
  // pose is applied.
  placeAtRest(fresh, true);
  fresh.setAlpha(effect & CyclingLabelTransitionEffectFadeIn ? 0 : 1);
  if (effect & CyclingLabelTransitionEffectZoomIn) fresh.setTransform(AffineTransform::makeScale(0.5, 0.5));
  fresh.setCenter(Point(mid.x, mid.y + shift));
  old.setHidden(false);

  std::weak_ptr<View> weak = weak_from_this();
  Label* oldLabel = &old;
  // The first block refers to locals of this call, so it must run before animate returns. The
  // second holds the view weakly; its raw label pointer is used only after the lock, while the
  // view still owns the label.
  animate(
      duration_,
      [&] {
        fresh.setAlpha(1);
        fresh.setTransform(AffineTransform());
        fresh.setCenter(mid);
        if (effect & CyclingLabelTransitionEffectFadeOut) old.setAlpha(0);
        if (effect & CyclingLabelTransitionEffectZoomOut) old.setTransform(AffineTransform::makeScale(1.5, 1.5));
        old.setCenter(Point(mid.x, mid.y - shift));
      },
      [weak, mine, oldLabel](bool) {
        auto self = std::static_pointer_cast<CyclingLabel>(weak.lock());
        // A newer change owns both labels now.
        if (!self || self->transition_ != mine) return;
        // Needed even without a fade out, where the old text would otherwise stay opaque.
        self->placeAtRest(*oldLabel, false);
      });
}

void CyclingLabel::layoutSubviews() {
  if (labels_[0]->hasRunningAnimations() || labels_[1]->hasRunningAnimations()) return;   // mid-transition
  placeAtRest(*labels_[current_], true);
  placeAtRest(*labels_[1 - current_], false);
}

}  // namespace kes
