/*
 * Loads the picture by name at each call, so a changed imageName takes effect at the next
 * createImageView().
 */
#include "Classes/UI/MainView/Menu/KesImageView.h"

void KesImageView::createImageView() {
  const kes::Image picture = kes::Image::imageNamed(imageName);
  setImage(picture);
  const kes::Rect old = frame();
  const kes::Size size = picture.isNull() ? kes::Size{0, 0} : picture.size();
  setFrame({old.x(), old.y(), size.width, size.height});
}
