// The round marker of UIPageControlCustom: a grey disc with the page it
// stands for, counted from 1 on the face.
#pragma once

#include "Platform/UIKit/View.h"

class NumberPageCtl : public kes::View {
 public:
  NumberPageCtl();
  explicit NumberPageCtl(const kes::Rect& frame);

  int number() const { return number_; }   // the page, from 0
  void setNumber(int number) { number_ = number; }

  void draw(kes::Canvas& canvas, const kes::Rect& rect) override;

 private:
  int number_ = 0;
};
