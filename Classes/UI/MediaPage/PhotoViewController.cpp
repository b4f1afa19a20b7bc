/*
 * Keeps a large pager, a thumbnail strip, the title and the save button in step, and feeds both
 * lists with batches of stills. The lists call in through PhotoDelegate, to ask for batches or to
 * report scrolls and taps; the answers to loadBatch come back through ReloadDataWithType, which
 * refreshes both lists. List indexes start at 0, while curSel, the number in the title, starts at
 * 1.
 */
#include "Classes/UI/MediaPage/PhotoViewController.h"

#include <cstdio>

#include "Classes/DataCenter/DisToUIDelegateEntity.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/Common/NavigationView.h"
#include "Classes/UI/MediaPage/DAImageScrollView.h"
#include "Classes/UI/MediaPage/PhotoUIInfoConfig.h"
#include "Classes/UI/MediaPage/SeeOnePhotoListView.h"
#include "Classes/UI/MediaPage/SeeSixPhotoListView.h"
#include "Classes/UI/MediaPage/StagePhotoDistribute.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/PhotoAlbum.h"

namespace {
constexpr int kNetworkSource = 0;
constexpr int kReplyCacheSource = 1;

// The failures worth one more try from the reply cache.
bool isRetriedFailure(const std::string& error) {
  // The texts are compared whole, down to the curly apostrophe in the last one, so a changed
  // character means no second try.
  return error == "A connection failure occurred" || error == "The request timed out" ||
         error == "The operation couldn’t be completed. (Connect error or Server error error 0.)";
}
}  // namespace

PhotoViewController::PhotoViewController(int imageSum, std::string name, std::string mid)
    : imgSum(imageSum), mid(std::move(mid)), name(std::move(name)),
      photoDistribute(std::make_shared<StagePhotoDistribute>()) {}

// The delegate is dropped before the cancelling, so that cancelled requests are not reported to a
// viewer being destroyed. The distributor exists from the constructor on, even if the view never
// loaded.
PhotoViewController::~PhotoViewController() {
  photoDistribute->reloadDelegate.reset();
  photoDistribute->cancelAllRequest();
}

// Works only once a shared_ptr owns the viewer, which is why the delegates are set in viewDidLoad
// and not in the constructor.
std::shared_ptr<PhotoViewController> PhotoViewController::self() {
  return std::static_pointer_cast<PhotoViewController>(shared_from_this());
}

std::string PhotoViewController::titleText(const std::string& name, int current, int total) {
  // Only the counts pass through the buffer, so a long name cannot be cut short. Two 32-bit
  // numbers of 11 characters each need 27 bytes with the brackets, slash and end mark. Current 3
  // of 12 adds " (3/12)".
  char counts[48];
  std::snprintf(counts, sizeof counts, " (%d/%d)", current, total);
  return name + counts;
}

void PhotoViewController::viewDidLoad() {
  photoDistribute->reloadDelegate = std::static_pointer_cast<UIReloadDataDelegate>(self());
  view()->setBackgroundColor(kes::Color::blackColor());
  std::weak_ptr<PhotoViewController> weakSelf = self();

  navigationBar = std::make_shared<NavigationView>("player_navbar_bg.png");
  navigationBar->setFrame({0, 0, 1024, 46});
  navigationBar->setBlackColorLowVersion();
  navigationBar->initBackButton({0, 0, 80, 46}, "player_back.png", "player_back_press.png");
  navigationBar->addBackBtnTarget(weakSelf, [weakSelf](kes::Control&) {
    if (auto viewer = weakSelf.lock()) viewer->backPressed();
  }, kes::ControlEventTouchUpInside);
  navigationBar->setTitle(titleText(), kes::Color::whiteColor());

  downCurImageToAlbumBtn = std::make_shared<kes::Button>(PhotoUIInfoConfig::getDownBtnRect());
  downCurImageToAlbumBtn->addTarget(weakSelf, kes::ControlEventTouchUpInside, [weakSelf](kes::Control&) {
    if (auto viewer = weakSelf.lock()) viewer->saveImgToAlbum();
  });
  // Starts disabled; it is enabled once a loaded still is reported or found.
  setSaveButtonState(DAImageScrollView::kNotLoaded);
  navigationBar->addSubview(downCurImageToAlbumBtn);

  auto me = std::static_pointer_cast<PhotoDelegate>(self());
  onePhotoList = std::make_shared<SeeOnePhotoListView>(PhotoUIInfoConfig::getBigPhotoViewRect(), imgSum);
  onePhotoList->photoDelegate = me;
  sixPhotoList = std::make_shared<SeeSixPhotoListView>(PhotoUIInfoConfig::getListPhotoViewRect(), imgSum);
  sixPhotoList->photoDelegate = me;
  view()->addSubview(onePhotoList);
  view()->addSubview(sixPhotoList);
  view()->addSubview(navigationBar);
  // Both lists exist and have their delegate before either init runs. A list may ask for a batch
  // from there, and ReloadDataWithType uses both lists without a null check.
  sixPhotoList->init();
  onePhotoList->init();
}

void PhotoViewController::backPressed() {
  // While pressBackSel is false the back button does nothing.
  if (!pressBackSel) return;
  if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void PhotoViewController::updateTitle() {
  if (navigationBar) navigationBar->setTitle(titleText(), kes::Color::whiteColor());
}

// Shows and enables the button for kLoaded only; in other states the pressed picture equals the
// normal one. Does nothing before viewDidLoad has made the button.
void PhotoViewController::setSaveButtonState(int state) {
  if (!downCurImageToAlbumBtn) return;
  const bool loaded = state == DAImageScrollView::kLoaded;
  downCurImageToAlbumBtn->setBackgroundColor(kes::Color::clearColor());
  const kes::Image normal = kes::Image::imageNamed(loaded ? "down.png" : "down-invalided.png");
  const kes::Image pressed = kes::Image::imageNamed(loaded ? "down-press.png" : "down-invalided.png");
  downCurImageToAlbumBtn->setBackgroundImage(normal, kes::ControlStateNormal);
  downCurImageToAlbumBtn->setBackgroundImage(pressed, kes::ControlStateHighlighted);
  downCurImageToAlbumBtn->setEnabled(loaded);
}

void PhotoViewController::saveImgToAlbum() {
  auto still = onePhotoList ? onePhotoList->getCurShowImageView() : nullptr;
  // Looks at the still itself and not at the button, so an image that has not finished loading is
  // not written.
  if (!still || still->downloadState() != DAImageScrollView::kLoaded) return;
  // The callback captures nothing of the viewer, so it can run after the viewer has been popped.
  // An empty error means the image was saved.
  kes::PhotoAlbum::writeImageToSavedPhotosAlbum(still->image, [](const std::optional<std::string>& error) {
    if (error) kes::Log::line("PhotoViewController: saving failed: " + *error);
    KesPrompt::sharedInstance().showPromptWithType(error ? KesPromptType::ImageNotSaved : KesPromptType::ImageSaved);
  });
}

std::vector<std::shared_ptr<StagePhotoContentEntity>> PhotoViewController::getBatchData(int batch) {
  return photoDistribute->getBatchData(batch);
}

void PhotoViewController::loadBatch(int batch, int sourceType) {
  // Remembers the batch asked for last, so that a failed request can be repeated without the reply
  // naming it.
  markIndex = batch;
  photoDistribute->loadStagePhotosMeida(mid, batch, kBatchSize, sourceType);
}

void PhotoViewController::downMoreImageUrl(int batch) { loadBatch(batch, kNetworkSource); }

void PhotoViewController::notifyScrollScrollViewDidScrollOnePhotoList(int index) {
  // Called repeatedly during a scroll, so the title is set only when the still changes: index 4
  // makes curSel 5. The strip and the save button wait until the scroll has ended.
  if (index + 1 == curSel) return;
  curSel = index + 1;
  updateTitle();
}

void PhotoViewController::notifyScrollDidEndDeceleratingOnePhotoList(int index) {
  // Integer division turns the still's index into its thumbnail page: indexes below kBatchSize are
  // on page 0, the next kBatchSize on page 1.
  sixPhotoList->setCurShowPage(index / kBatchSize);
  sixPhotoList->updateCurSelectedIndex(index);
  sixPhotoList->updateSelectedBkView(index);
  setSaveButtonState(onePhotoList->getCurShowImageViewDownloadState());
}

void PhotoViewController::notifyClickSixPhotoList() {
  const int index = sixPhotoList->curSelectedIndex;
  // Set before the large list moves, so a scroll notice raised by that move finds the number
  // already right and returns early.
  curSel = index + 1;
  updateTitle();
  onePhotoList->setCurShowImage(index);
  setSaveButtonState(onePhotoList->getCurShowImageViewDownloadState());
  sixPhotoList->updateSelectedBkView(index);
}

void PhotoViewController::notifyDownloadDAImageStateChange(int state, int index) {
  if (index == curSel) setSaveButtonState(state);
}

// Handles the outcome of a stills request; replies of other types are ignored. A returnType of 0
// is success, 1 a failure, and the rest are logged as cancelled.
void PhotoViewController::ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) {
  if (!entity || entity->dataType != static_cast<int>(StagePhotoDistribute::kStagePhotosType)) return;
  const std::string error = entity->returnErrorStr.value_or("");
  switch (entity->returnType) {
    case 0:
      // Without a record nothing is new, and a reload would only ask for the same batch again.
      if (photoDistribute->loadedBatchCount() == shownBatches_) break;
      // Noted before the lists refresh, so a repeated reply that adds no batch stops at the check
      // above.
      shownBatches_ = photoDistribute->loadedBatchCount();
      onePhotoList->updateImg();
      sixPhotoList->updateImg();
      updateTitle();
      // The highlight is applied again after the thumbnails were refreshed, for the still selected
      // before.
      sixPhotoList->updateSelectedBkView(sixPhotoList->curSelectedIndex);
      break;
    case 1:
      kes::Log::line("PhotoViewController: stills failed: " + error);
      if (isRetriedFailure(error)) {
        lastErrorString = error;
        // Asks for the same batch again, this time from the cache; failures with other texts are
        // only logged.
        loadBatch(markIndex, kReplyCacheSource);
      }
      break;
    default:
      kes::Log::line("PhotoViewController: stills cancelled: " + error);
      break;
  }
}
