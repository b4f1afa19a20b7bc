/*
 * Turns a string into a Pango layout, measures it and draws it. The constructor does all the
 * shaping and measuring; size, caret and drawing then read the same layout, so they agree about
 * line breaks. A width goes to Pango only for wrapping or truncating modes, and widthSet_
 * remembers this because draw must align the two cases differently. The Pango context, the metrics
 * cache and the layout counter are kept per thread, so no locks are needed.
 */
#include "Platform/Graphics/TextLayout.h"

#include <cairo.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>

namespace kes {

namespace {

// Unhinted metrics, so text measures the same wherever and however turned it is drawn.
PangoContext* threadContext() {
  // The context is built at the first use on each thread and released with g_object_unref when the
  // thread ends.
  thread_local std::unique_ptr<PangoContext, void (*)(gpointer)> context{nullptr, g_object_unref};
  if (!context) {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    context.reset(pango_font_map_create_context(map));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context.get(), options);
    cairo_font_options_destroy(options);
  }
  return context.get();
}

// The caller frees the description. The size is absolute, in Pango units per pixel, so the
// screen's resolution does not scale it.
PangoFontDescription* describe(const Font& font) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, font.familyName().c_str());
  pango_font_description_set_weight(d, font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(d, font.pointSize() * PANGO_SCALE);
  return d;
}

std::string validUtf8(const std::string& text) {
  // The length is passed explicitly, so a zero byte inside the text also counts as invalid and
  // goes through the repair.
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
  gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string out(fixed);
  g_free(fixed);
  return out;
}

thread_local uint64_t made = 0;

bool wraps(LineBreakMode mode) { return mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharacterWrap; }

// Modes that do not truncate give NONE; the constructor then leaves such a text without a width.
PangoEllipsizeMode ellipsis(LineBreakMode mode) {
  switch (mode) {
    case LineBreakMode::HeadTruncation: return PANGO_ELLIPSIZE_START;
    case LineBreakMode::MiddleTruncation: return PANGO_ELLIPSIZE_MIDDLE;
    case LineBreakMode::TailTruncation: return PANGO_ELLIPSIZE_END;
    default: return PANGO_ELLIPSIZE_NONE;
  }
}

}  // namespace

TextLayout::TextLayout(const std::string& text, const Font& font, double width, LineBreakMode mode,
                       int maximumLines, bool ellipsizeCut) {
  // An empty text has no layout and keeps size and line counts at zero; the other methods test
  // layout_ for this.
  if (text.empty()) return;
  ++made;
  layout_ = pango_layout_new(threadContext());
  PangoFontDescription* d = describe(font);
  pango_layout_set_font_description(layout_, d);
  pango_font_description_free(d);
  const std::string valid = validUtf8(text);
  // Pango copies the text, so the local string may go afterwards.
  pango_layout_set_text(layout_, valid.c_str(), static_cast<int>(valid.size()));

  if (width > 0 && wraps(mode)) {
    pango_layout_set_width(layout_, static_cast<int>(width * PANGO_SCALE));
    // Word wrapping falls back to breaking inside a word when the word alone is wider than the
    // line.
    pango_layout_set_wrap(layout_, mode == LineBreakMode::CharacterWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    if (ellipsizeCut && maximumLines > 0) {
      // Pango stops at that many lines a paragraph and ends the last one with "…".
      pango_layout_set_height(layout_, -maximumLines);
      pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
    }
    widthSet_ = true;
  } else if (width > 0 && ellipsis(mode) != PANGO_ELLIPSIZE_NONE) {
    pango_layout_set_width(layout_, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_ellipsize(layout_, ellipsis(mode));
    pango_layout_set_height(layout_, -1);   // one line per paragraph
    widthSet_ = true;
  }

  lines_ = pango_layout_get_line_count(layout_);
  // The limit is still needed after Pango's own cut, which counts by paragraph: three one-line
  // paragraphs with maximumLines 2 make 3 lines, of which 2 show.
  shownLines_ = (maximumLines > 0 && maximumLines < lines_) ? maximumLines : lines_;

  // The logical extents include the line's full ascent and descent, not just the ink, so texts
  // with and without tall letters measure equally high.
  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  double w = logical.width / double(PANGO_SCALE);
  double h = logical.height / double(PANGO_SCALE);
  if (shownLines_ < lines_) {
    // Height and width of the lines that show only.
    PangoLayoutIter* it = pango_layout_get_iter(layout_);
    double bottom = 0, widest = 0;
    for (int i = 0; i < shownLines_; ++i) {
      PangoRectangle line;
      pango_layout_iter_get_line_extents(it, nullptr, &line);
      // The y of a line counts from the top of the layout, so the last shown line's bottom is the
      // height of all shown lines.
      bottom = (line.y + line.height) / double(PANGO_SCALE);
      widest = std::max(widest, line.width / double(PANGO_SCALE));
      if (!pango_layout_iter_next_line(it)) break;
    }
    pango_layout_iter_free(it);
    w = widest;
    h = bottom;
  }
  // Rounds up so the text fits in its measured size. The small subtraction absorbs floating-point
  // noise: 20.0000001 stays 20, while 20.2 becomes 21.
  size_ = {std::ceil(w - 1e-6), std::ceil(h - 1e-6)};
}

uint64_t TextLayout::layoutsMade() { return made; }

bool TextLayout::isEllipsized() const { return layout_ && pango_layout_is_ellipsized(layout_); }

TextLayout::~TextLayout() {
  if (layout_) g_object_unref(layout_);
}

Rect TextLayout::caretRectAtEnd() const {
  if (!layout_) return Rect();
  PangoRectangle strong;
  const char* text = pango_layout_get_text(layout_);
  // The cursor position is a byte index, so it is taken from the length of Pango's own repaired
  // text and not from the string the caller passed.
  pango_layout_get_cursor_pos(layout_, static_cast<int>(std::strlen(text)), &strong, nullptr);
  return Rect(strong.x / double(PANGO_SCALE), strong.y / double(PANGO_SCALE), 0, strong.height / double(PANGO_SCALE));
}

void TextLayout::draw(_cairo* cr, const Rect& rect, TextAlignment alignment) const {
  if (!layout_) return;
  cairo_save(cr);
  // The layout still holds the lines past the limit, so a clip at the measured height hides them.
  // The 1000 points at either side keep glyphs that reach beyond the rect from being cut;
  // cairo_restore removes the clip.
  if (shownLines_ < lines_) {
    cairo_rectangle(cr, rect.x() - 1000, rect.y(), rect.width() + 2000, size_.height);
    cairo_clip(cr);
  }
  if (widthSet_) {
    // Pango aligns within the width given to the constructor, not within rect's width, so the two
    // should match. The alignment is set on the shared layout at each draw.
    pango_layout_set_alignment(layout_, alignment == TextAlignment::Center  ? PANGO_ALIGN_CENTER
                                        : alignment == TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                                            : PANGO_ALIGN_LEFT);
    cairo_move_to(cr, rect.x(), rect.y());
  } else {
    double x = rect.x();
    // Without a width the block is shifted by hand: a text 40 wide in a rect of 100 moves by 30
    // when centred and by 60 at the right. A text wider than the rect gets a negative shift, so a
    // centred one overhangs both sides equally.
    if (alignment == TextAlignment::Center) x += (rect.width() - size_.width) * 0.5;
    if (alignment == TextAlignment::Right) x += rect.width() - size_.width;
    cairo_move_to(cr, x, rect.y());
  }
  pango_cairo_show_layout(cr, layout_);
  cairo_restore(cr);
}

namespace {

struct Metrics {
  double ascent;
  double descent;
};

// Asking Pango for a font's metrics costs a font lookup; labels ask per draw.
const Metrics& metricsOf(const Font& font) {
  using Key = std::tuple<std::string, bool, double>;
  // References returned from the map stay valid, as later insertions do not move its nodes and
  // nothing is erased.
  thread_local std::map<Key, Metrics> cache;
  const Key key{font.familyName(), font.isBold(), font.pointSize()};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  PangoFontDescription* d = describe(font);
  PangoFontMetrics* m = pango_context_get_metrics(threadContext(), d, nullptr);
  const Metrics metrics{pango_font_metrics_get_ascent(m) / double(PANGO_SCALE),
                        pango_font_metrics_get_descent(m) / double(PANGO_SCALE)};
  pango_font_metrics_unref(m);
  pango_font_description_free(d);
  return cache.emplace(key, metrics).first->second;
}

}  // namespace

double TextLayout::lineHeight(const Font& font) {
  const Metrics& m = metricsOf(font);
  return m.ascent + m.descent;
}

double TextLayout::ascender(const Font& font) { return metricsOf(font).ascent; }

}  // namespace kes
