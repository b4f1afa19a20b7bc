// Drawing onto a picture with Cairo: shapes, pictures (with their caps),
// gradients and text (Pango). The views draw through one Canvas per frame;
// the draw(Canvas&, Rect) hook of a view gets it already in the view's own
// bounds coordinates. Main thread only (text layout is per thread). The
// canvas draws into the pixels its Image held when the canvas was made (taken
// private first when shared) and keeps them alive itself, so the Image may be
// moved, returned or dropped while the canvas lives; a copy of it made
// meanwhile is a snapshot of the drawing so far.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Platform/Graphics/AffineTransform.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Rect.h"

struct _cairo;

namespace kes {

class TextLayout;

class Canvas {
 public:
  explicit Canvas(Image& target);   // a null image gives a canvas that draws nowhere
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Size size() const;   // of the target; 0 x 0 for a null one

  void save();
  void restore();
  void translate(double dx, double dy);
  void scale(double sx, double sy);
  void rotate(double radians);
  void concat(const AffineTransform& transform);
  AffineTransform currentTransform() const;

  void clipToRect(const Rect& rect);
  void clipToRoundedRect(const Rect& rect, double radius);
  // Everything drawn until the matching end is composited at once with alpha.
  void beginTransparencyLayer();
  void endTransparencyLayer(double alpha);

  // Text drawn while a shadow is set gets it (labels' shadow colour/offset).
  void setTextShadow(Size offset, const Color& color);
  void clearTextShadow();

  void clear(const Color& color);   // replaces every pixel, ignoring clip-free state
  void fillRect(const Rect& rect, const Color& color);
  void fillRoundedRect(const Rect& rect, double radius, const Color& color);
  void fillEllipse(const Rect& rect, const Color& color);
  void strokeRect(const Rect& rect, const Color& color, double lineWidth);
  void strokeRoundedRect(const Rect& rect, double radius, const Color& color, double lineWidth);
  void strokeLine(Point from, Point to, const Color& color, double lineWidth);
  // A linear gradient between two points, painted within rect.
  void fillLinearGradient(const Rect& rect, Point start, Point end,
                          const std::vector<std::pair<double, Color>>& stops);

  // Stretches a picture with caps by its caps, any other to fill the rect. A
  // picture shown at a whole size is scaled once for that size and kept.
  void drawImage(const Image& image, const Rect& rect, double alpha = 1.0);
  void drawImageAtPoint(const Image& image, Point origin, double alpha = 1.0);

  // Text laid out within rect: wrapped for the wrapping modes, else one line
  // clipped or truncated with "…"; numberOfLines 0 means as many as fit.
  // Lines start at the rect's top. Returns the size the text took.
  Size drawText(const std::string& text, const Rect& rect, const Font& font, const Color& color,
                TextAlignment alignment = TextAlignment::Left,
                LineBreakMode mode = LineBreakMode::WordWrap, int numberOfLines = 0);
  Size drawTextAtPoint(const std::string& text, Point origin, const Font& font, const Color& color);
  // Text laid out once and kept by its owner (a label), drawn at rect's top.
  void drawTextLayout(const TextLayout& layout, const Rect& rect, const Color& color, TextAlignment alignment);

  _cairo* cairo() const { return cr_; }   // for drawing the canvas does not offer

  // While something animates, pictures changing size every frame take the
  // fast filter and fill no copies.
  void setAnimating(bool animating) { animating_ = animating; }

 private:
  _cairo_surface* scaledCopy(const Image& image, const Rect& to) const;
  void blit(_cairo_surface* copy, const Rect& to, double alpha);
  static void paintImage(_cairo* cr, const Image& image, const Rect& to, double alpha, int filter);

  _cairo_surface* surface_ = nullptr;   // our own reference
  bool scratch_ = false;                // a null target: a 1 x 1 surface nobody sees
  _cairo* cr_ = nullptr;
  bool animating_ = false;
  bool hasShadow_ = false;
  Size shadowOffset_;
  Color shadowColor_;
  std::vector<std::pair<bool, std::pair<Size, Color>>> shadowStack_;
};

}  // namespace kes
