// The still-photo viewer of a title. For now only its top bar with the
// title's name: the viewer itself comes later.
#pragma once

#include <string>

#include "Classes/UI/MediaPage/MediaSubScreenViewController.h"

class PhotoViewController : public MediaSubScreenViewController {
 public:
  // initWithImageSum:Name:Mid:
  PhotoViewController(int imageSum, std::string name, std::string mid)
      : imageSum(imageSum), mediaName(std::move(name)), mediaId(std::move(mid)) {}

  int imageSum = 0;
  std::string mediaName;
  std::string mediaId;

  std::string screenTitle() const override { return mediaName; }
};
