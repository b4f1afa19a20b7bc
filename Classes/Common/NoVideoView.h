// The empty-state view of the play history screen (nothing watched yet) and
// of the download screen (nothing downloaded yet): a picture over a grey text.
#pragma once

#include <memory>

#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"

class NoVideoView : public kes::View {
 public:
  // withNoVideoOrNoDown: true for the play history, false for the downloads.
  NoVideoView(const kes::Rect& frame, bool withNoVideoOrNoDown);

  std::shared_ptr<kes::ImageView> noVideoImageView;

 private:
  void addText(const char* text);
};
