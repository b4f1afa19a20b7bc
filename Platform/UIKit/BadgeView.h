// A small rounded badge with a short text (a count), drawn in a fill colour
// with a border and, if asked, a shine over its upper half. Its frame's
// size follows its text when sizeToText() is called; the origin stays.
// Takes no touches. Main thread only.
#pragma once

#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UIKit/View.h"

namespace kes {

class BadgeView : public View {
 public:
  BadgeView(const std::string& text, Color textColor, Color fillColor, Color borderColor, double scale,
            bool shining);

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  Color textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  Color fillColor() const { return fillColor_; }
  void setFillColor(const Color& color);
  Color borderColor() const { return borderColor_; }
  void setBorderColor(const Color& color);
  double scale() const { return scale_; }
  bool isShining() const { return shining_; }

  // Resizes the frame to the text: at least as wide as high, so one digit
  // makes a circle.
  void sizeToText();
  Size sizeThatFits(Size size) const override;
  void draw(Canvas& canvas, const Rect& rect) override;

 private:
  Font textFont() const;

  std::string text_;
  Color textColor_;
  Color fillColor_;
  Color borderColor_;
  double scale_;
  bool shining_;
};

}  // namespace kes
