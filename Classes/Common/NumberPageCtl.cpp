/*
 * Fills the given rect with a disc and draws the number on top of it.
 */
#include "Classes/Common/NumberPageCtl.h"

#include <string>

#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Font.h"

NumberPageCtl::NumberPageCtl() = default;

NumberPageCtl::NumberPageCtl(const kes::Rect& frame) : kes::View(frame) {}

void NumberPageCtl::draw(kes::Canvas& canvas, const kes::Rect& rect) {
  canvas.fillEllipse(rect, kes::Color(0.6, 0.6, 0.6, 1));
  const std::string text = std::to_string(number_ + 1);
  const kes::Font font = kes::Font::boldSystemFontOfSize(8);
  const double textHeight = font.sizeWithText(text).height;
  // Centres one line of text vertically: in a rect 14 high, a text 10 high starts 2 below the top.
  const kes::Rect line(rect.x(), rect.y() + (rect.height() - textHeight) * 0.5, rect.width(), textHeight);
  canvas.drawText(text, line, font, kes::Color::whiteColor(), kes::TextAlignment::Center, kes::LineBreakMode::Clip, 1);
}
