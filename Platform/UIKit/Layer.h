// The drawing properties of a view that its layer holds: border, corner
// radius, masking, shadow, opacity and the 3-D transform. Every View owns
// exactly one Layer for its whole life (view.layer()); the layer keeps a
// plain pointer back to its view and forwards the properties the view also
// has (opacity = alpha, masksToBounds = clipsToBounds, transform), so both
// sides always agree. Main thread only.
#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Rect.h"
#include "Platform/Graphics/Transform3D.h"

namespace kes {

class View;

class Layer {
 public:
  explicit Layer(View& view) : view_(view) {}
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  View& view() const { return view_; }
  Layer* superlayer() const;

  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double width);
  Color borderColor() const { return borderColor_; }   // opaque black by default
  void setBorderColor(const Color& color);
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);

  bool masksToBounds() const;
  void setMasksToBounds(bool masks);
  double opacity() const;
  void setOpacity(double opacity);
  bool isHidden() const;
  void setHidden(bool hidden);

  // The shadow is drawn under the view's background, in its shape, offset
  // and faded by the opacity; the radius softens it.
  Color shadowColor() const { return shadowColor_; }
  void setShadowColor(const Color& color);
  double shadowOpacity() const { return shadowOpacity_; }   // 0 = no shadow (the default)
  void setShadowOpacity(double opacity);
  Size shadowOffset() const { return shadowOffset_; }        // (0, -3) by default
  void setShadowOffset(Size offset);
  double shadowRadius() const { return shadowRadius_; }      // 3 by default
  void setShadowRadius(double radius);

  Transform3D transform() const;
  void setTransform(const Transform3D& transform);

  Rect frame() const;
  Rect bounds() const;
  Point position() const;   // the view's center

  Point convertPointFromLayer(Point p, const Layer* layer) const;
  Point convertPointToLayer(Point p, const Layer* layer) const;
  Rect convertRectFromLayer(const Rect& r, const Layer* layer) const;
  Rect convertRectToLayer(const Rect& r, const Layer* layer) const;

 private:
  View& view_;
  double borderWidth_ = 0;
  Color borderColor_ = Color::blackColor();
  double cornerRadius_ = 0;
  Color shadowColor_ = Color::blackColor();
  double shadowOpacity_ = 0;
  Size shadowOffset_{0, -3};
  double shadowRadius_ = 3;
  double m34_ = 0;   // kept for callers that set a perspective
};

}  // namespace kes
