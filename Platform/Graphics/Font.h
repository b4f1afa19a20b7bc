// Fonts by name and size, and text measuring. "HelveticaNeue", the system
// font and their bold faces map to installed faces that cover Chinese (Noto
// Sans CJK through fontconfig); any other name maps to the same family, bold
// when the name ends in "-Bold". A Font is a plain value (any thread).
// Measuring and drawing text use the text layout of the calling thread, each
// thread having its own (its own font map): a worker may measure; views
// draw on the main thread only.
#pragma once

#include <string>

#include "Platform/Graphics/Size.h"

namespace kes {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

enum class LineBreakMode {
  WordWrap = 0,
  CharacterWrap = 1,
  Clip = 2,
  HeadTruncation = 3,
  TailTruncation = 4,
  MiddleTruncation = 5,
};

class Font {
 public:
  Font();   // the system font at 17 points
  static Font fontWithName(const std::string& name, double pointSize);
  static Font systemFontOfSize(double pointSize);
  static Font boldSystemFontOfSize(double pointSize);

  const std::string& fontName() const { return name_; }   // as asked for
  const std::string& familyName() const { return family_; }   // as drawn
  double pointSize() const { return size_; }
  bool isBold() const { return bold_; }
  Font fontWithSize(double pointSize) const;
  friend bool operator==(const Font&, const Font&) = default;

  double lineHeight() const;
  double ascender() const;

  // One line, no wrapping; an empty text measures 0 x 0.
  Size sizeWithText(const std::string& text) const;
  // Within a width (and a height, 0 for none): word or character wrapping, or
  // one line for the clipping and truncating modes; at most maximumLines
  // lines when above 0. Sizes are rounded up to whole points.
  Size sizeWithText(const std::string& text, Size constrainedTo, LineBreakMode mode,
                    int maximumLines = 0) const;
  // Lines the text takes when word-wrapped at the width.
  int lineCount(const std::string& text, double width) const;

  // "Family Bold 16px"-style description for the text layout.
  std::string layoutDescription() const;

 private:
  std::string name_;
  std::string family_;
  double size_ = 17;
  bool bold_ = false;
};

}  // namespace kes
