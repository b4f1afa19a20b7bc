/*
 * Pours a queue of text pieces into columns, deciding by measured heights. layoutColumns calls
 * addSubViews once per column on the same queue; headings are placed whole, while a body text goes
 * through splitContentLabel, whose remainder returns to the front of the queue and opens the next
 * column. Cuts fall between whole UTF-8 characters. The object itself does not change between
 * columns, so the queue alone carries the progress.
 */
#include "Classes/UI/MediaPage/PlotColumnLayout.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/TextTrim.h"
#include "Platform/Graphics/Font.h"

namespace {

constexpr const char* kWhiteSpaceAndBreaks = " \t\r\n\v\f";
constexpr size_t kStepBack = 10;
constexpr size_t kShortTextMargin = 20;

// The byte offsets where the characters of a text start, and its length.
std::vector<size_t> characterStarts(const std::string& text) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped: "a测" is 1 + 3 bytes and
  // gives 0, 1, 4. The closing length lets a cut after the last character be looked up like the
  // others.
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(text.size());
  return starts;
}

}  // namespace

PlotColumnLayout::Metrics PlotColumnLayout::fontMetrics(double columnWidth) {
  const kes::Font font = kes::Font::fontWithName("HelveticaNeue", 14);
  Metrics metrics;
  metrics.character = font.sizeWithText("测", {300, 100}, kes::LineBreakMode::WordWrap);
  // The font is captured by value because the function outlives this call.
  metrics.textHeight = [font, columnWidth](const std::string& text) {
    return font.sizeWithText(text, {columnWidth, kTextHeightLimit}, kes::LineBreakMode::WordWrap).height;
  };
  return metrics;
}

PlotColumnLayout::PlotColumnLayout(Metrics metrics, double columnWidth, double columnHeight)
    : metrics_(std::move(metrics)), width_(columnWidth), height_(columnHeight) {}

int PlotColumnLayout::evaluateLaterNumInRect(kes::Size area, kes::Size character) {
  const double each = character.width * character.height;
  if (each <= 0) return 0;
  return static_cast<int>(area.width * area.height / each);
}

double PlotColumnLayout::lineHeightOfType(int type) { return type == kSectionTitle ? 18 : 14; }

double PlotColumnLayout::spaceAfterType(int type) {
  switch (type) {
    case kSectionTitle: return 30;
    case kEpisodeHeading: return 10;
    default: return 24;
  }
}

std::string PlotColumnLayout::splitContentLabel(Piece& label, double freeHeight) const {
  const double h = metrics_.character.height > 0 ? metrics_.character.height : 1;
  // Only whole lines count: 100 free with lines of 16 gives 6 lines, 96.
  const double a = h * std::floor(freeHeight / h);
  const std::string text = label.text;
  const double whole = metrics_.textHeight(text);
  if (a > whole) {
    label.frame.size = {width_, whole};
    return {};
  }
  const std::vector<size_t> starts = characterStarts(text);
  const size_t length = starts.size() - 1;
  size_t n = static_cast<size_t>(std::max(0, evaluateLaterNumInRect({width_, a}, metrics_.character)));
  // An estimate past the end of the text gives no place to cut, so the search starts 20 characters
  // short of it, or at 0 for a short text.
  if (n >= length) n = length > kShortTextMargin ? length - kShortTextMargin : 0;
  auto heightOf = [&](size_t count) { return metrics_.textHeight(text.substr(0, starts[count])); };
  double f = heightOf(n);
  // Coarse steps back reach a length that fits; the loop below then regains the characters
  // overshot.
  while (f > a && n > 0) {
    n -= std::min(kStepBack, n);
    f = heightOf(n);
  }
  // Fill the last line too, then give back the character that began a line
  // below the free height, so nothing is hidden by the frame.
  while (f <= a && n < length) f = heightOf(++n);
  if (f > a && n > 0) --n;
  label.text = text.substr(0, starts[n]);
  label.frame.size = {width_, a};
  return text.substr(starts[n]);
}

PlotColumnLayout::Column PlotColumnLayout::addSubViews(std::deque<Piece>& list) const {
  Column column;
  double y = 0;
  while (!list.empty()) {
    Piece piece = list.front();
    // A remainder is trimmed here as well, so a continued column does not open with the blanks
    // left at the cut.
    piece.text = kes::TextTrim::trim(piece.text, kWhiteSpaceAndBreaks);
    if (piece.type != kBodyText) {
      const double h = lineHeightOfType(piece.type);
      if (y + h > height_) break;
      piece.frame = {0, y, width_, h};
      list.pop_front();
      column.push_back(piece);
      y += h + spaceAfterType(piece.type);
      continue;
    }
    if (y + lineHeightOfType(kBodyText) > height_) break;
    piece.frame.origin = {0, y};
    std::string rest = splitContentLabel(piece, height_ - y);
    if (column.empty() && piece.text.empty() && !rest.empty()) {
      // An empty column must take something, or the columns never end.
      piece.text = rest.substr(0, characterStarts(rest)[1]);
      rest.erase(0, piece.text.size());
      piece.frame.size = {width_, std::max(piece.frame.height(), metrics_.textHeight(piece.text))};
    }
    list.pop_front();
    column.push_back(piece);
    if (!rest.empty()) {
      list.push_front(Piece{kBodyText, rest, {}});
      break;
    }
    y += piece.frame.height() + spaceAfterType(kBodyText);
  }
  return column;
}

std::vector<PlotColumnLayout::Column> PlotColumnLayout::layoutColumns(std::deque<Piece> list) const {
  std::vector<Column> columns;
  for (size_t i = 0;; ++i) {
    columns.push_back(addSubViews(list));
    // Ends on an odd index only, so the count is even and at least 2: three filled columns are
    // followed by an empty fourth, and an empty list gives two empty columns.
    if (i % 2 == 1 && list.empty()) break;
  }
  return columns;
}
