// A label that changes its text with a transition: two inner labels lie
// over the whole bounds, the new text goes into the hidden one and the
// effect runs from the old text to the new over the transition duration
// (a fade of 0.5 s unless set). Effects combine as bits: the new text fades
// in, the old fades out, the new grows from half size, the old grows to 1.5
// times, and the texts scroll up or down by the label's height. Text
// colour, font, alignment and line count apply to both inner labels. Like
// a label it takes no touches unless told to. Main thread only; the view
// owns its inner labels.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"

namespace kes {

enum CyclingLabelTransitionEffect : unsigned {
  CyclingLabelTransitionEffectDefault = 0,
  CyclingLabelTransitionEffectFadeIn = 1u << 0,
  CyclingLabelTransitionEffectFadeOut = 1u << 1,
  CyclingLabelTransitionEffectCrossFade = (1u << 0) | (1u << 1),
  CyclingLabelTransitionEffectZoomIn = 1u << 2,
  CyclingLabelTransitionEffectZoomOut = 1u << 3,
  CyclingLabelTransitionEffectScrollUp = 1u << 4,
  CyclingLabelTransitionEffectScrollDown = 1u << 5,
};

class CyclingLabel : public View {
 public:
  CyclingLabel();
  explicit CyclingLabel(const Rect& frame);

  const std::string& text() const;
  void setText(const std::string& text) { setText(text, false); }
  void setText(const std::string& text, bool animated);

  unsigned transitionEffect() const { return effect_; }
  void setTransitionEffect(unsigned effect) { effect_ = effect; }
  double transitionDuration() const { return duration_; }
  void setTransitionDuration(double seconds) { duration_ = seconds; }

  Color textColor() const { return labels_[0]->textColor(); }
  void setTextColor(const Color& color);
  const Font& font() const { return labels_[0]->font(); }
  void setFont(const Font& font);
  TextAlignment textAlignment() const { return labels_[0]->textAlignment(); }
  void setTextAlignment(TextAlignment alignment);
  int numberOfLines() const { return labels_[0]->numberOfLines(); }
  void setNumberOfLines(int lines);

  // The label that shows the current text, and the one that waits.
  Label& currentLabel() const { return *labels_[current_]; }
  Label& otherLabel() const { return *labels_[1 - current_]; }

  static constexpr double kDefaultDuration = 0.5;

  void layoutSubviews() override;

 private:
  void placeAtRest(Label& label, bool visible);

  std::array<std::shared_ptr<Label>, 2> labels_;
  int current_ = 0;
  unsigned effect_ = CyclingLabelTransitionEffectCrossFade;
  double duration_ = kDefaultDuration;
  unsigned transition_ = 0;   // which setText a finishing transition belongs to
};

}  // namespace kes
