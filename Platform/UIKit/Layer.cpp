/*
 * Keeps border, corner and shadow values in the layer and asks the view to redraw when one of them
 * really changes. Masking, opacity, hiding, geometry and point conversion go straight to the view,
 * with no copy here that could fall out of step. The transform is split: its flat part lives in
 * the view and only m34 stays in the layer.
 */
#include "Platform/UIKit/Layer.h"

#include "Platform/UIKit/View.h"

namespace kes {

// Worked out from the view tree at each call, so there is no second tree to maintain; a view
// without a superview gives null.
Layer* Layer::superlayer() const { return view_.superview() ? &view_.superview()->layer() : nullptr; }

// The clamp comes before the comparison, so setting -2 on a border of 0 counts as no change and
// causes no redraw.
void Layer::setBorderWidth(double width) {
  width = width < 0 ? 0 : width;
  if (width == borderWidth_) return;
  borderWidth_ = width;
  view_.setNeedsDisplay();
}
void Layer::setBorderColor(const Color& color) {
  if (color == borderColor_) return;
  borderColor_ = color;
  view_.setNeedsDisplay();
}
void Layer::setCornerRadius(double radius) {
  radius = radius < 0 ? 0 : radius;
  if (radius == cornerRadius_) return;
  cornerRadius_ = radius;
  view_.setNeedsDisplay();
}
bool Layer::masksToBounds() const { return view_.clipsToBounds(); }
void Layer::setMasksToBounds(bool masks) { view_.setClipsToBounds(masks); }
double Layer::opacity() const { return view_.alpha(); }
void Layer::setOpacity(double opacity) { view_.setAlpha(opacity); }
bool Layer::isHidden() const { return view_.isHidden(); }
void Layer::setHidden(bool hidden) { view_.setHidden(hidden); }

void Layer::setShadowColor(const Color& color) {
  if (color == shadowColor_) return;
  shadowColor_ = color;
  view_.setNeedsDisplay();
}
void Layer::setShadowOpacity(double opacity) {
  if (opacity == shadowOpacity_) return;
  shadowOpacity_ = opacity;
  view_.setNeedsDisplay();
}
void Layer::setShadowOffset(Size offset) {
  if (offset == shadowOffset_) return;
  shadowOffset_ = offset;
  view_.setNeedsDisplay();
}
void Layer::setShadowRadius(double radius) {
  if (radius == shadowRadius_) return;
  shadowRadius_ = radius;
  view_.setNeedsDisplay();
}

// Rebuilt from the view's affine transform plus m34, so other 3-D terms given to setTransform do
// not come back.
Transform3D Layer::transform() const {
  Transform3D t = Transform3D::makeAffine(view_.transform());
  t.m34 = m34_;
  return t;
}

void Layer::setTransform(const Transform3D& transform) {
  m34_ = transform.m34;
  view_.setTransform(transform.affine());
}

Rect Layer::frame() const { return view_.frame(); }
Rect Layer::bounds() const { return view_.bounds(); }
Point Layer::position() const { return view_.center(); }

// A null layer is passed on as a null view, leaving its meaning to the view's own conversion.
Point Layer::convertPointFromLayer(Point p, const Layer* layer) const {
  return view_.convertPointFromView(p, layer ? &layer->view() : nullptr);
}
Point Layer::convertPointToLayer(Point p, const Layer* layer) const {
  return view_.convertPointToView(p, layer ? &layer->view() : nullptr);
}
Rect Layer::convertRectFromLayer(const Rect& r, const Layer* layer) const {
  return view_.convertRectFromView(r, layer ? &layer->view() : nullptr);
}
Rect Layer::convertRectToLayer(const Rect& r, const Layer* layer) const {
  return view_.convertRectToView(r, layer ? &layer->view() : nullptr);
}

}  // namespace kes
