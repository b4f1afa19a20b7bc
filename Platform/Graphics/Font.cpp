/*
 * Makes font values and measures text with them. The factories start from the default constructor,
 * so the drawn family stays the same and only the name, size and boldness differ. Measuring keeps
 * nothing in the Font: a TextLayout is built for the call, asked for its size or line count and
 * dropped.
 */
#include "Platform/Graphics/Font.h"

#include <sstream>

#include "Platform/Graphics/TextLayout.h"

namespace kes {

namespace {
// The one installed family that covers Latin and Chinese alike.
constexpr const char* kFamily = "Noto Sans CJK SC";
constexpr const char* kSystemName = ".SystemFont";

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

Font::Font() : name_(kSystemName), family_(kFamily) {}

Font Font::fontWithName(const std::string& name, double pointSize) {
  Font f;
  f.name_ = name;
  f.size_ = pointSize;
  // Only the end of the name counts, and case matters: "HelveticaNeue-BoldItalic" is bold,
  // "HelveticaNeue-Medium" is not.
  f.bold_ = endsWith(name, "-Bold") || endsWith(name, "-BoldItalic") || endsWith(name, "-CondensedBold");
  return f;
}

Font Font::systemFontOfSize(double pointSize) {
  Font f;
  f.size_ = pointSize;
  return f;
}

Font Font::boldSystemFontOfSize(double pointSize) {
  Font f;
  f.name_ = std::string(kSystemName) + "-Bold";
  f.size_ = pointSize;
  f.bold_ = true;
  return f;
}

Font Font::fontWithSize(double pointSize) const {
  Font f = *this;
  f.size_ = pointSize;
  return f;
}

double Font::lineHeight() const { return TextLayout::lineHeight(*this); }
double Font::ascender() const { return TextLayout::ascender(*this); }

Size Font::sizeWithText(const std::string& text) const {
  // Width 0 sets no limit and 0 lines sets no maximum.
  return TextLayout(text, *this, 0, LineBreakMode::Clip, 0).size();
}

Size Font::sizeWithText(const std::string& text, Size constrainedTo, LineBreakMode mode, int maximumLines) const {
  TextLayout layout(text, *this, constrainedTo.width, mode, maximumLines);
  Size s = layout.size();
  if (constrainedTo.width > 0 && s.width > constrainedTo.width) s.width = constrainedTo.width;
  if (constrainedTo.height > 0 && s.height > constrainedTo.height) {
    // Whole lines only, as many as the height holds (at least one).
    const double line = lineHeight();
    // With a height of 50 and lines of 20, 2.5 is cut to 2 and the text is laid out again with two
    // lines. A height below one line still gets one, so the result may be taller than asked; the
    // width stays that of the first layout.
    int fit = line > 0 ? static_cast<int>(constrainedTo.height / line) : 1;
    if (fit < 1) fit = 1;
    s.height = TextLayout(text, *this, constrainedTo.width, mode, fit).size().height;
  }
  return s;
}

int Font::lineCount(const std::string& text, double width) const {
  return TextLayout(text, *this, width, LineBreakMode::WordWrap, 0).lineCount();
}

std::string Font::layoutDescription() const {
  std::ostringstream out;
  out << family_ << (bold_ ? " Bold " : " ") << size_ << "px";
  return out.str();
}

}  // namespace kes
