// An image view that sizes itself to a named package picture, keeping its
// origin. A name that finds no picture leaves an empty 0 x 0 view.
// Main thread only.
#pragma once

#include <string>

#include "Platform/UIKit/ImageView.h"

class KesImageView : public kes::ImageView {
 public:
  std::string imageName;

  void setImageName(const std::string& name) { imageName = name; }
  // Shows the picture named imageName at the view's origin, sized to it.
  void createImageView();
};
