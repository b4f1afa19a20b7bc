// One laid-out piece of text (Pango) for Font's measuring and Canvas's
// drawing, so both agree to the pixel. Built on the calling thread's own
// text context (a font map per thread), so a worker may measure; a layout
// stays on the thread that made it. Invalid UTF-8 from outside is repaired first.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Rect.h"

struct _PangoLayout;
struct _cairo;

namespace kes {

class TextLayout {
 public:
  // width 0: no wrapping. maximumLines 0: no limit. ellipsizeCut: a wrapped
  // text cut at maximumLines ends its last shown line with "…".
  TextLayout(const std::string& text, const Font& font, double width, LineBreakMode mode, int maximumLines,
             bool ellipsizeCut = false);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  Size size() const { return size_; }          // whole points, the shown lines only
  int lineCount() const { return lines_; }     // every line the layout made
  bool isEllipsized() const;                   // a line ends with "…"
  // Where a caret after the last character stands, relative to the layout's
  // top left (a left-aligned layout); an empty text gives the origin, zero
  // high.
  Rect caretRectAtEnd() const;
  // Draws the shown lines with their top at rect's top, aligned within its width.
  void draw(_cairo* cr, const Rect& rect, TextAlignment alignment) const;

  static double lineHeight(const Font& font);
  static double ascender(const Font& font);
  // Layouts made on this thread so far (a label that keeps its layout makes none).
  static uint64_t layoutsMade();

 private:
  _PangoLayout* layout_ = nullptr;
  bool widthSet_ = false;
  int lines_ = 0;
  int shownLines_ = 0;
  Size size_;
};

}  // namespace kes
