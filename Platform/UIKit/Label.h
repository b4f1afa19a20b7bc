// A piece of read-only text: one line or several, aligned, wrapped or cut
// with "…", optionally with a text shadow. Labels take no touches and start
// with a white background, as the screens expect (most of them set a clear
// one). A wrapped label shows the lines its height holds and ends a cut
// one with "…". The label keeps its laid-out text between draws until what
// shapes it (text, font, width, lines, break mode) changes. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UIKit/View.h"

namespace kes {

class Label : public View {
 public:
  Label();
  explicit Label(const Rect& frame);

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  const Font& font() const { return font_; }   // the system font at 17 points
  void setFont(const Font& font);
  Color textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  // Used instead of the text colour while highlighted, when set.
  Color highlightedTextColor() const { return highlightedTextColor_; }
  void setHighlightedTextColor(const Color& color);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  // 1 by default; 0 means as many lines as the text needs and the height holds.
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);
  LineBreakMode lineBreakMode() const { return lineBreakMode_; }   // tail truncation by default
  void setLineBreakMode(LineBreakMode mode);
  // A clear shadow colour (the default) draws no shadow.
  Color shadowColor() const { return shadowColor_; }
  void setShadowColor(const Color& color);
  Size shadowOffset() const { return shadowOffset_; }   // (0, -1) by default
  void setShadowOffset(Size offset);

  // The size the text needs: one line for single-line labels, else wrapped
  // within the given width (the label's own width when 0).
  Size sizeThatFits(Size size) const override;
  // Where the text lands within bounds: vertically centred, at most the
  // lines the label allows.
  virtual Rect textRectForBounds(const Rect& bounds, int numberOfLines) const;

  void draw(Canvas& canvas, const Rect& rect) override;

 private:
  bool wraps() const;
  LineBreakMode layoutMode() const;
  int linesThatShow(const Rect& bounds, int numberOfLines) const;
  Color currentTextColor() const;
  // The kept layout for that width and line count, made anew when they differ.
  const TextLayout& layoutFor(double width, int lines) const;
  Size oneLineSize() const;
  void dropLayout();

  std::string text_;
  Font font_ = Font::systemFontOfSize(17);
  Color textColor_ = Color::blackColor();
  Color highlightedTextColor_ = Color::clearColor();
  bool highlighted_ = false;
  bool enabled_ = true;
  TextAlignment alignment_ = TextAlignment::Left;
  int numberOfLines_ = 1;
  LineBreakMode lineBreakMode_ = LineBreakMode::TailTruncation;
  Color shadowColor_ = Color::clearColor();
  Size shadowOffset_{0, -1};
  mutable std::unique_ptr<TextLayout> layout_;
  mutable double layoutWidth_ = -1;
  mutable int layoutLines_ = -1;
  mutable std::optional<Size> oneLineSize_;
};

}  // namespace kes
