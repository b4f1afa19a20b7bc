/*
 * Draws shapes, pictures and text into an Image's pixels through one cairo context that lives as
 * long as the canvas. Shapes build a path, set their colour and then fill or stroke, which uses
 * the path up. Pictures go through drawImage(), which blits a cached copy of the right size when
 * the transform allows it and otherwise scales directly, in nine parts if the picture has caps.
 * Text is laid out first and then drawn, with its shadow beneath. The text shadow is the canvas's
 * own state, so save() and restore() carry it beside cairo's and must be paired.
 */
#include "Platform/Graphics/Canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/ScaledImageCache.h"
#include "Platform/Graphics/TextLayout.h"

namespace kes {

namespace {

void setColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha); }

void roundedPath(cairo_t* cr, const Rect& r, double radius) {
  const Rect s = r.standardized();
  // Half the shorter side is the most that fits: a radius of 50 on a 100 by 20 rectangle becomes
  // 10, which gives round ends.
  radius = std::clamp(radius, 0.0, std::min(s.width(), s.height()) * 0.5);
  if (radius <= 0) {
    cairo_rectangle(cr, s.x(), s.y(), s.width(), s.height());
    return;
  }
  const double x0 = s.minX(), y0 = s.minY(), x1 = s.maxX(), y1 = s.maxY();
  // Without a new sub-path the first arc would be joined by a line to any current point. The arcs
  // run clockwise from the top right corner, and cairo adds the straight sides between them.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x1 - radius, y0 + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x0 + radius, y1 - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x0 + radius, y0 + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Paints the source rectangle of a picture into the destination rectangle.
void drawPart(cairo_t* cr, cairo_surface_t* src, const Rect& from, const Rect& to, double alpha, cairo_filter_t filter) {
  if (from.width() <= 0 || from.height() <= 0 || to.width() <= 0 || to.height() <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, to.x(), to.y(), to.width(), to.height());
  cairo_clip(cr);
  // From here one unit is one source pixel, with the origin at the destination's corner: a
  // 10-pixel part drawn 30 wide gets a scale of 3.
  cairo_translate(cr, to.x(), to.y());
  cairo_scale(cr, to.width() / from.width(), to.height() / from.height());
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(src);
  cairo_matrix_t m;
  // A pattern matrix maps drawing coordinates to picture coordinates, so (0, 0) reads the picture
  // at the part's own corner.
  cairo_matrix_init_translate(&m, from.x(), from.y());
  cairo_pattern_set_matrix(pattern, &m);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, filter);
  cairo_set_source(cr, pattern);
  // Pad from the part itself, not its neighbours in the picture.
  cairo_rectangle(cr, 0, 0, from.width(), from.height());
  cairo_clip(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_pattern_destroy(pattern);
  // Drops the clips, the scale and the source together, so nine-part drawing can call this again
  // and again without one part affecting the next.
  cairo_restore(cr);
}

}  // namespace

Canvas::Canvas(Image& target) {
  // Comes before the surface is fetched, so that the canvas holds the surface the image has after
  // this call.
  target.makePixelsUnique();
  if (target.surface()) {
    surface_ = cairo_surface_reference(target.surface());
    Image::addDrawer(surface_, +1);
  } else {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    scratch_ = true;
  }
  cr_ = cairo_create(surface_);
}

Canvas::~Canvas() {
  // The context goes first, then pending drawing is flushed. The drawer count is taken back while
  // the canvas still holds its reference to the surface.
  cairo_destroy(cr_);
  cairo_surface_flush(surface_);
  if (!scratch_) {
    cairo_surface_mark_dirty(surface_);
    Image::addDrawer(surface_, -1);
  }
  cairo_surface_destroy(surface_);
}

Size Canvas::size() const {
  if (scratch_) return {};
  return {static_cast<double>(cairo_image_surface_get_width(surface_)),
          static_cast<double>(cairo_image_surface_get_height(surface_))};
}

void Canvas::save() {
  cairo_save(cr_);
  // cairo knows nothing of the text shadow, so it is kept on a stack that grows and shrinks with
  // cairo's own.
  shadowStack_.push_back({hasShadow_, {shadowOffset_, shadowColor_}});
}

void Canvas::restore() {
  cairo_restore(cr_);
  if (!shadowStack_.empty()) {
    hasShadow_ = shadowStack_.back().first;
    shadowOffset_ = shadowStack_.back().second.first;
    shadowColor_ = shadowStack_.back().second.second;
    shadowStack_.pop_back();
  }
}

void Canvas::translate(double dx, double dy) { cairo_translate(cr_, dx, dy); }
void Canvas::scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }
void Canvas::rotate(double radians) { cairo_rotate(cr_, radians); }

void Canvas::concat(const AffineTransform& t) {
  cairo_matrix_t m;
  // The values go in as xx, yx, xy, yy, x0, y0, which matches a, b, c, d, tx, ty.
  // cairo_transform() applies the new transform before the current one, as
  // AffineTransform::translated() does.
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_transform(cr_, &m);
}

AffineTransform Canvas::currentTransform() const {
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void Canvas::clipToRect(const Rect& rect) {
  const Rect s = rect.standardized();
  cairo_rectangle(cr_, s.x(), s.y(), s.width(), s.height());
  // Clips only ever intersect, so a clip can shrink but not grow again until restore().
  cairo_clip(cr_);
}

void Canvas::clipToRoundedRect(const Rect& rect, double radius) {
  roundedPath(cr_, rect, radius);
  cairo_clip(cr_);
}

// Drawing goes to a separate group until endTransparencyLayer(), so overlapping shapes fade as one
// picture. Calls must be paired, and save() and restore() balanced within the layer.
void Canvas::beginTransparencyLayer() { cairo_push_group(cr_); }

void Canvas::endTransparencyLayer(double alpha) {
  // Popping also brings back cairo's state from before the layer; a text shadow set inside it
  // stays in force.
  cairo_pop_group_to_source(cr_);
  cairo_paint_with_alpha(cr_, std::clamp(alpha, 0.0, 1.0));
}

void Canvas::setTextShadow(Size offset, const Color& color) {
  hasShadow_ = !color.isClear();
  shadowOffset_ = offset;
  shadowColor_ = color;
}

void Canvas::clearTextShadow() { hasShadow_ = false; }

void Canvas::clear(const Color& color) {
  cairo_save(cr_);
  // The source operator replaces the pixels, alpha included, so a clear colour really empties them
  // instead of leaving them as they were. The current clip still limits it.
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  setColor(cr_, color);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void Canvas::fillRect(const Rect& rect, const Color& color) { fillRoundedRect(rect, 0, color); }

void Canvas::fillRoundedRect(const Rect& rect, double radius, const Color& color) {
  if (color.isClear()) return;
  roundedPath(cr_, rect, radius);
  setColor(cr_, color);
  cairo_fill(cr_);
}

void Canvas::fillEllipse(const Rect& rect, const Color& color) {
  const Rect s = rect.standardized();
  if (s.isEmpty() || color.isClear()) return;
  cairo_save(cr_);
  cairo_translate(cr_, s.midX(), s.midY());
  cairo_scale(cr_, s.width() / 2, s.height() / 2);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  // The path is not part of the saved state, so the unit circle, already stretched to the
  // rectangle, survives the restore: a 40 by 20 rectangle scales it by 20 and 10.
  cairo_restore(cr_);
  setColor(cr_, color);
  cairo_fill(cr_);
}

void Canvas::strokeRect(const Rect& rect, const Color& color, double lineWidth) {
  strokeRoundedRect(rect, 0, color, lineWidth);
}

void Canvas::strokeRoundedRect(const Rect& rect, double radius, const Color& color, double lineWidth) {
  if (color.isClear() || lineWidth <= 0) return;
  roundedPath(cr_, rect, radius);
  setColor(cr_, color);
  cairo_set_line_width(cr_, lineWidth);
  // The line is centred on the path, so a width of 2 reaches 1 unit outside the rectangle.
  cairo_stroke(cr_);
}

void Canvas::strokeLine(Point from, Point to, const Color& color, double lineWidth) {
  if (color.isClear() || lineWidth <= 0) return;
  cairo_move_to(cr_, from.x, from.y);
  cairo_line_to(cr_, to.x, to.y);
  setColor(cr_, color);
  cairo_set_line_width(cr_, lineWidth);
  cairo_stroke(cr_);
}

void Canvas::fillLinearGradient(const Rect& rect, Point start, Point end,
                                const std::vector<std::pair<double, Color>>& stops) {
  cairo_pattern_t* g = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
  for (const auto& [offset, c] : stops) cairo_pattern_add_color_stop_rgba(g, offset, c.red, c.green, c.blue, c.alpha);
  // Beyond start and end the outermost stop colours continue, so the whole rectangle is covered
  // even when the points lie inside it.
  cairo_pattern_set_extend(g, CAIRO_EXTEND_PAD);
  const Rect s = rect.standardized();
  cairo_rectangle(cr_, s.x(), s.y(), s.width(), s.height());
  cairo_set_source(cr_, g);
  cairo_fill(cr_);
  // The context holds its own reference to the pattern; this drops only the one made here.
  cairo_pattern_destroy(g);
}

void Canvas::drawImage(const Image& image, const Rect& rect, double alpha) {
  if (!image || alpha <= 0) return;
  const Rect to = rect.standardized();
  if (to.isEmpty()) return;
  // scaledCopy() hands over a reference along with the surface, whether found or new, so it is
  // released after the blit.
  if (cairo_surface_t* copy = scaledCopy(image, to)) {
    blit(copy, to, alpha);
    cairo_surface_destroy(copy);
    return;
  }
  paintImage(cr_, image, to, alpha, animating_ ? CAIRO_FILTER_FAST : CAIRO_FILTER_GOOD);
}

// A picture drawn at a whole size without scaling or shearing on the way to
// the pixels (quarter turns allowed) is scaled once at that size and kept.
// While an animation runs, a picture that changes size every frame is drawn
// directly with the fast filter instead of filling its copies.
cairo_surface_t* Canvas::scaledCopy(const Image& image, const Rect& to) const {
  const int w = static_cast<int>(std::lround(to.width())), h = static_cast<int>(std::lround(to.height()));
  // A size within a thousandth of a whole number counts as whole: 32.0004 is kept as 32, while
  // 32.5 is drawn directly.
  if (std::fabs(to.width() - w) > 1e-3 || std::fabs(to.height() - h) > 1e-3) return nullptr;
  // Without caps, a picture already at this size has nothing to scale, so a copy would be wasted.
  if (!image.hasCaps() && w == image.pixelWidth() && h == image.pixelHeight()) return nullptr;
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  constexpr double eps = 1e-4;
  // Mirroring is allowed, since only the absolute scale has to be 1. With any other scale or angle
  // one copy pixel would not match one target pixel.
  const bool straight = std::fabs(m.xy) < eps && std::fabs(m.yx) < eps && std::fabs(std::fabs(m.xx) - 1) < eps &&
                        std::fabs(std::fabs(m.yy) - 1) < eps;
  const bool turned = std::fabs(m.xx) < eps && std::fabs(m.yy) < eps && std::fabs(std::fabs(m.xy) - 1) < eps &&
                      std::fabs(std::fabs(m.yx) - 1) < eps;
  if (!straight && !turned) return nullptr;
  const ScaledImageCache::Key key{w, h, image.hasCaps(), image.capInsets()};
  // Looked up before the animation test, so a copy already kept at this size is used even while
  // animating.
  if (cairo_surface_t* kept = ScaledImageCache::find(image.surface(), key)) return kept;
  if (animating_ && ScaledImageCache::hasOtherSizes(image.surface(), key)) return nullptr;
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // cairo reports failure through the surface's status, not a null pointer; the caller then draws
  // directly.
  if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(copy);
    return nullptr;
  }
  cairo_t* cr = cairo_create(copy);
  // Painted opaque and with the good filter even during an animation, because the copy outlives
  // this call; the opacity is applied in blit(), so one copy serves all values.
  paintImage(cr, image, Rect(0, 0, w, h), 1.0, CAIRO_FILTER_GOOD);
  cairo_destroy(cr);
  cairo_surface_flush(copy);
  ScaledImageCache::keep(image.surface(), key, copy);
  return copy;
}

void Canvas::blit(cairo_surface_t* copy, const Rect& to, double alpha) {
  cairo_save(cr_);
  cairo_rectangle(cr_, to.x(), to.y(), to.width(), to.height());
  cairo_clip(cr_);
  cairo_set_source_surface(cr_, copy, to.x(), to.y());
  // These settings belong to the pattern that cairo_set_source_surface() has just made, so they
  // must follow it. Padding keeps the edges from fading when the rectangle starts at a fraction of
  // a pixel.
  cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr_), animating_ ? CAIRO_FILTER_FAST : CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr_, alpha);
  cairo_restore(cr_);
}

void Canvas::paintImage(cairo_t* cr, const Image& image, const Rect& to, double alpha, int filter) {
  const auto f = static_cast<cairo_filter_t>(filter);
  const double w = image.pixelWidth(), h = image.pixelHeight();
  if (!image.hasCaps()) {
    drawPart(cr, image.surface(), Rect(0, 0, w, h), to, alpha, f);
    return;
  }
  // Nine parts: the caps keep their size (shrunk only when the rect is too
  // small for them), the middle row and column stretch.
  const EdgeInsets c = image.capInsets();
  // The factor that makes two opposite caps fit: caps of 10 and 10 in a room of 15 give 0.75, and
  // with enough room it is 1.
  auto fit = [](double a, double b, double room) {
    const double sum = a + b;
    return sum > room && sum > 0 ? room / sum : 1.0;
  };
  const double kx = fit(c.left, c.right, to.width()), ky = fit(c.top, c.bottom, to.height());
  const double sx[] = {0, c.left, w - c.right, w};
  const double sy[] = {0, c.top, h - c.bottom, h};
  // The cut lines in the target: 10-pixel caps drawn 100 wide from 0 give 0, 10, 90, 100. With
  // shrunken caps the two middle lines meet, and drawPart() skips the empty part between them.
  const double dx[] = {to.minX(), to.minX() + c.left * kx, to.maxX() - c.right * kx, to.maxX()};
  const double dy[] = {to.minY(), to.minY() + c.top * ky, to.maxY() - c.bottom * ky, to.maxY()};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      drawPart(cr, image.surface(), Rect(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]),
               Rect(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]), alpha, f);
}

void Canvas::drawImageAtPoint(const Image& image, Point origin, double alpha) {
  drawImage(image, Rect(origin, image.size()), alpha);
}

Size Canvas::drawText(const std::string& text, const Rect& rect, const Font& font, const Color& color,
                      TextAlignment alignment, LineBreakMode mode, int numberOfLines) {
  TextLayout layout(text, font, rect.width(), mode, numberOfLines);
  if (rect.height() > 0 && numberOfLines == 0 && layout.size().height > rect.height()) {
    // As many whole lines as the rect holds.
    const double line = font.lineHeight();
    // Rounds down but keeps at least one line: a height of 50 with lines of 20 gives 2.
    const int fit = std::max(1, line > 0 ? static_cast<int>(rect.height() / line) : 1);
    // The second call passes a line count above 0, so it skips this branch and the recursion ends
    // there.
    if (fit < layout.lineCount()) return drawText(text, rect, font, color, alignment, mode, fit);
  }
  drawTextLayout(layout, rect, color, alignment);
  return layout.size();
}

void Canvas::drawTextLayout(const TextLayout& layout, const Rect& rect, const Color& color, TextAlignment alignment) {
  // The shadow is the same layout drawn first at an offset, without blur, so the text itself
  // covers it where they overlap.
  if (hasShadow_) {
    setColor(cr_, shadowColor_);
    layout.draw(cr_, rect.offsetBy(shadowOffset_.width, shadowOffset_.height), alignment);
  }
  setColor(cr_, color);
  layout.draw(cr_, rect, alignment);
}

Size Canvas::drawTextAtPoint(const std::string& text, Point origin, const Font& font, const Color& color) {
  // The rectangle is exactly the measured size, so the text starts at the origin and stays on one
  // line.
  const Size s = font.sizeWithText(text);
  return drawText(text, Rect(origin, s), font, color, TextAlignment::Left, LineBreakMode::Clip, 1);
}

}  // namespace kes
