// The still-photo viewer of a title: a top bar with the back button, the
// title "name (n/total)" and a save button; the large pager, one still at a
// time; and the thumbnail strip, six to a page, framing the selected still.
// Stills come in batches of six through StagePhotoDistribute as the lists
// need them. The save button is enabled only while the shown still has
// loaded; saving writes it to the photo album and says how that went.
// Make it with std::make_shared. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Classes/Common/BaseViewController.h"
#include "Classes/UI/MediaPage/PhotoDelegate.h"
#include "Platform/UIKit/Button.h"

class NavigationView;
class SeeOnePhotoListView;
class SeeSixPhotoListView;
class StagePhotoDistribute;

class PhotoViewController : public BaseViewController, public PhotoDelegate, public UIReloadDataDelegate {
 public:
  static constexpr int kBatchSize = 6;

  // initWithImageSum:Name:Mid:
  PhotoViewController(int imageSum, std::string name, std::string mid);
  ~PhotoViewController() override;

  const int imgSum;
  std::string mid;
  std::string name;
  std::shared_ptr<NavigationView> navigationBar;
  std::shared_ptr<SeeOnePhotoListView> onePhotoList;
  std::shared_ptr<SeeSixPhotoListView> sixPhotoList;
  std::shared_ptr<kes::Button> downCurImageToAlbumBtn;
  int curSel = 1;
  std::shared_ptr<StagePhotoDistribute> photoDistribute;
  int markIndex = -1;
  // Set by the opener; the back button works only when it is set. Never called.
  std::function<void()> pressBackSel;
  std::string lastErrorString;

  // "name (n/total)"
  static std::string titleText(const std::string& name, int current, int total);
  std::string titleText() const { return titleText(name, curSel, imgSum); }

  void viewDidLoad() override;
  void backPressed();
  void saveImgToAlbum();

  // PhotoDelegate
  std::vector<std::shared_ptr<StagePhotoContentEntity>> getBatchData(int batch) override;
  void downMoreImageUrl(int batch) override;
  void notifyScrollScrollViewDidScrollOnePhotoList(int index) override;
  void notifyScrollDidEndDeceleratingOnePhotoList(int index) override;
  void notifyClickSixPhotoList() override;
  void notifyDownloadDAImageStateChange(int state, int index) override;

  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;

 private:
  void loadBatch(int batch, int sourceType);
  void updateTitle();
  void setSaveButtonState(int state);
  std::shared_ptr<PhotoViewController> self();
  size_t shownBatches_ = 0;   // loaded batches when the lists last reloaded
};
