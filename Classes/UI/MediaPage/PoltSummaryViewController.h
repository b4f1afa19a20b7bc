// The plot screen of a title. For now only its top bar with the title's
// name: the columns of text come later.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/MediaPage/MediaSubScreenViewController.h"

class MediaPageEntity;

class PoltSummaryViewController : public MediaSubScreenViewController {
 public:
  std::shared_ptr<MediaPageEntity> mediaEntity;

  void setMediaEntity(std::shared_ptr<MediaPageEntity> media) { mediaEntity = std::move(media); }
  std::string screenTitle() const override;
};
