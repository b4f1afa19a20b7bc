#include "Platform/UIKit/Layer.h"

#include "Platform/UIKit/View.h"

namespace kes {

Layer* Layer::superlayer() const { return view_.superview() ? &view_.superview()->layer() : nullptr; }

void Layer::setBorderWidth(double width) {
  borderWidth_ = width < 0 ? 0 : width;
  View::markDisplayChanged();
}
void Layer::setBorderColor(const Color& color) {
  borderColor_ = color;
  View::markDisplayChanged();
}
void Layer::setCornerRadius(double radius) {
  cornerRadius_ = radius < 0 ? 0 : radius;
  View::markDisplayChanged();
}
bool Layer::masksToBounds() const { return view_.clipsToBounds(); }
void Layer::setMasksToBounds(bool masks) { view_.setClipsToBounds(masks); }
double Layer::opacity() const { return view_.alpha(); }
void Layer::setOpacity(double opacity) { view_.setAlpha(opacity); }
bool Layer::isHidden() const { return view_.isHidden(); }
void Layer::setHidden(bool hidden) { view_.setHidden(hidden); }

void Layer::setShadowColor(const Color& color) {
  shadowColor_ = color;
  View::markDisplayChanged();
}
void Layer::setShadowOpacity(double opacity) {
  shadowOpacity_ = opacity;
  View::markDisplayChanged();
}
void Layer::setShadowOffset(Size offset) {
  shadowOffset_ = offset;
  View::markDisplayChanged();
}
void Layer::setShadowRadius(double radius) {
  shadowRadius_ = radius;
  View::markDisplayChanged();
}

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
