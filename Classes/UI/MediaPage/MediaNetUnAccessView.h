// What the detail page shows in place of its cards when it has no record
// and no network: a picture and "网络不可用，请检查网络连接".
#pragma once

#include "Platform/UIKit/View.h"

class MediaNetUnAccessView : public kes::View {
 public:
  MediaNetUnAccessView();
  static kes::Rect viewFrame() { return {402, 270, 233, 254}; }
};
