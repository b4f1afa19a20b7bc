// One episode button of the chooser. The watch look plays its task (after
// resolving the task's ksp link when it has no play address, under the wait
// prompt; a link that fails says so); the download look asks the host to
// download it and shows "taken" once the task is in the download list. The
// button owns its resolver, so an answer for a button that is gone is dropped.
// Make it with std::make_shared. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/MediaPage/ChooseCollectViewDelegate.h"
#include "Platform/UIKit/Button.h"

class PlayLinkResolver;
class MediaPageTaskBaseInfoEntity;

class ChooseCollectButton : public kes::Button {
 public:
  static constexpr int kWatch = 1;
  static constexpr int kDownload = 2;

  explicit ChooseCollectButton(const kes::Rect& frame);
  ~ChooseCollectButton() override;

  std::string channel;
  bool isDowned = false;
  std::shared_ptr<MediaPageTaskBaseInfoEntity> data;
  int showType = 0;
  std::vector<std::shared_ptr<MediaPageTaskBaseInfoEntity>> datas;
  std::shared_ptr<PlayLinkResolver> kspDistribute;   // resolves the task's link
  std::weak_ptr<ChooseCollectViewDelegate> mediaViewDelegate;

  // Builds the look of showType; the watch look of the last-played task is orange.
  void createbutton(const std::string& lastPlayedHashId);
  void buttonPressDown();
  void buttonDownloadPressDown();
  void downKsp();
  void updateBkGroundToPressed();
  static bool isMovieInDownloadList(const std::string& hashId);

 private:
  bool isVariety() const { return channel == "variety"; }
  void applyDownedLook();
  std::shared_ptr<ChooseCollectButton> self();
};
