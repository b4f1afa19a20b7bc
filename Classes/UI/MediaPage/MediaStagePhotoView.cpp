/*
 * Fills a strip with pictures that load in parallel and shows it in one go. refreshView makes one
 * view per usable entry and keeps it in unLoadedimageViewArray; each callback takes its view out
 * of there, and a loaded one moves to loadedImageViewArray. After every such step the widths are
 * measured, and once they suffice loadImageEnd cancels the rest, cuts the last still and adds the
 * views. If the timer fires first, both arrays are emptied instead.
 */
#include "Classes/UI/MediaPage/MediaStagePhotoView.h"

#include <algorithm>

#include "Classes/UI/MediaPage/StagePhotoContentEntity.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Timer.h"
#include "Platform/Graphics/Canvas.h"

MediaStagePhotoView::MediaStagePhotoView() : MediaCardView(viewFrame()) {}

MediaStagePhotoView::~MediaStagePhotoView() {
  stopTimer();
  for (auto& view : unLoadedimageViewArray) view->cancelImageLoad();
}

// Separate from the constructor because weak_from_this gives an empty pointer until a shared_ptr
// owns the card.
void MediaStagePhotoView::init() {
  createBackgroundAndTitle("剧照");
  loadingAni = std::make_shared<kes::ActivityIndicatorView>(kes::ActivityIndicatorViewStyle::Gray);
  loadingAni->setFrame({bounds().width() / 2 - 15, bounds().height() / 2 - 15, 30, 30});
  addSubview(loadingAni);
  stagePhotoBtn = std::make_shared<kes::Button>(bgImageFrameWithBound(bounds()));
  stagePhotoBtn->setBackgroundImage(kes::Image::imageNamed("mp_stage_btn_press.png"), kes::ControlStateHighlighted);
  stagePhotoBtn->setExclusiveTouch(true);
  // Hidden until loadImageEnd has a strip to show, so an empty card reports no tap.
  stagePhotoBtn->setHidden(true);
  std::weak_ptr<kes::View> self = weak_from_this();
  stagePhotoBtn->addTarget(self, kes::ControlEventTouchUpInside, [this](kes::Control&) {
    if (auto d = delegate.lock()) d->didMediaStagePhotoViewClicked(*this);
  });
  addSubview(stagePhotoBtn);
}

void MediaStagePhotoView::beginLoading() { loadingAni->startAnimating(); }

void MediaStagePhotoView::endLoading() { loadingAni->stopAnimating(); }

// Scales the width by the same factor as the height: a 160 x 120 picture becomes 160 * 90 / 120 =
// 120 wide. A picture without height gives 0 instead of a division by zero.
double MediaStagePhotoView::stretchedWidth(kes::Size picture) {
  if (picture.height <= 0) return 0;
  return picture.width * stagePhotoHeight / picture.height;
}

bool MediaStagePhotoView::checkLoadedEnough(const std::vector<double>& loadedWidths, size_t stillLoading) {
  if (stillLoading == 0) return true;
  // Besides answering early, this keeps size() - 1 below from wrapping round for an empty list.
  if (loadedWidths.empty()) return false;
  double total = 0;
  for (double w : loadedWidths) total += w;
  // Gaps count only between stills: four of 120 give 480 + 3 * 2 = 486, which is enough, while
  // three give 364, which is not.
  total += stagePhotoGap * static_cast<double>(loadedWidths.size() - 1);
  return total >= stagePhotoTotalWidth;
}

// Can return fewer frames than widths, since it stops at the first still that crosses the right
// edge. Four stills of 120 start at 11, 133, 255 and 377; the last would end at 497, so it gets
// 480 - 377 = 103.
std::vector<kes::Rect> MediaStagePhotoView::stripFrames(const std::vector<double>& loadedWidths) {
  std::vector<kes::Rect> frames;
  double x = photoOriginBegX;
  for (double width : loadedWidths) {
    if (x + width > stagePhotoTotalWidth) {
      frames.emplace_back(x, stagePhotoOriginY, stagePhotoTotalWidth - x, stagePhotoHeight);
      break;
    }
    frames.emplace_back(x, stagePhotoOriginY, width, stagePhotoHeight);
    x += width + stagePhotoGap;
  }
  return frames;
}

void MediaStagePhotoView::refreshView(const std::vector<std::shared_ptr<StagePhotoContentEntity>>& photos) {
  isLoaded_ = false;
  clearAllImages();
  std::vector<std::pair<std::shared_ptr<kes::RemoteImageView>, std::string>> pairs;
  for (const auto& photo : photos) {
    if (!photo || photo->middle_pic.empty()) continue;
    auto view = std::make_shared<kes::RemoteImageView>();
    // Every view is listed before the first load starts. Otherwise a picture arriving during
    // setImageURL would find nothing else loading, and the strip would be finished with that one
    // still.
    unLoadedimageViewArray.push_back(view);
    pairs.emplace_back(view, photo->middle_pic);
  }
  stopTimer();
  // The timer holds only a weak pointer, so a pending timeout does not keep the card alive.
  std::weak_ptr<kes::View> weakSelf = weak_from_this();
  loadingTimer_ = kes::RunLoop::main().schedule(kLoadingTimeoutSeconds, false, [weakSelf] {
    if (auto self = std::static_pointer_cast<MediaStagePhotoView>(weakSelf.lock())) self->loadingImgTimeout();
  });
  auto me = std::dynamic_pointer_cast<kes::RemoteImageViewDelegate>(shared_from_this());
  for (auto& [view, url] : pairs) {
    view->delegate = me;
    view->setImageURL(url);
  }
}

// Being in the unloaded array is what marks a view as still awaited; null means its callback must
// be ignored. The returned pointer keeps the view alive after the erase.
std::shared_ptr<kes::RemoteImageView> MediaStagePhotoView::takeUnloaded(const kes::RemoteImageView& view) {
  auto it = std::find_if(unLoadedimageViewArray.begin(), unLoadedimageViewArray.end(),
                         [&](const auto& v) { return v.get() == &view; });
  if (it == unLoadedimageViewArray.end()) return nullptr;
  auto taken = *it;
  unLoadedimageViewArray.erase(it);
  return taken;
}

void MediaStagePhotoView::imageViewLoadedImage(kes::RemoteImageView& view) {
  auto taken = takeUnloaded(view);
  if (!taken) return;   // given up on, or cancelled
  const kes::Size picture = taken->image().size();
  // The stretched width is stored in the frame, where enoughLoaded and loadImageEnd read it back.
  // Stills line up in order of arrival, not in the order of the entries.
  taken->setFrame({0, 0, stretchedWidth(picture), stagePhotoHeight});
  loadedImageViewArray.push_back(taken);
  if (enoughLoaded()) loadImageEnd();
}

void MediaStagePhotoView::imageViewFailedToLoadImage(kes::RemoteImageView& view, const kes::HttpError&) {
  if (!takeUnloaded(view)) return;
  // A failure can end the wait too, when it was the last view still loading.
  if (enoughLoaded()) loadImageEnd();
}

bool MediaStagePhotoView::enoughLoaded() const {
  std::vector<double> widths;
  for (const auto& v : loadedImageViewArray) widths.push_back(v->frame().width());
  return checkLoadedEnough(widths, unLoadedimageViewArray.size());
}

void MediaStagePhotoView::loadImageEnd() {
  stopTimer();
  if (isLoaded_) return;
  loadingAni->stopAnimating();
  // Set even when every picture failed, so isLoaded() says that loading ended, not that a strip is
  // visible.
  isLoaded_ = true;
  cancelAllImageLoading();
  if (loadedImageViewArray.empty()) return;
  stagePhotoBtn->setHidden(false);
  std::vector<double> widths;
  for (const auto& v : loadedImageViewArray) widths.push_back(v->frame().width());
  const auto frames = stripFrames(widths);
  // Runs over the frames, not the views: stills beyond the cut one get no frame and are not added.
  for (size_t i = 0; i < frames.size(); ++i) {
    auto& view = *loadedImageViewArray[i];
    // Must come before setFrame, because cutImg takes the uncut width from the view's present
    // frame.
    if (frames[i].width() < view.frame().width()) cutImg(view, frames[i].width());
    view.setFrame(frames[i]);
    addSubview(loadedImageViewArray[i]);
  }
  // The stills were added after the button, so it is raised above them to go on receiving the tap.
  bringSubviewToFront(stagePhotoBtn.get());
}

// Keeps the picture's left part, unsqueezed, for the narrower width.
void MediaStagePhotoView::cutImg(kes::RemoteImageView& view, double width) {
  const kes::Image& picture = view.image();
  const kes::Size size = picture.size();
  if (view.frame().width() <= 0 || size.height <= 0) return;
  // Converts the strip width back to picture pixels: 160 pixels shown 120 wide and cut to 103 keep
  // 160 * 103 / 120 = 137. The blank image below is at least 1 pixel wide.
  const int cutWidth = static_cast<int>(size.width * width / view.frame().width());
  kes::Image cut = kes::Image::blank(std::max(cutWidth, 1), static_cast<int>(size.height));
  {
    kes::Canvas canvas(cut);
    canvas.drawImageAtPoint(picture, {0, 0});
  }
  view.setImage(cut);
  kes::Rect frame = view.frame();
  view.setFrame({frame.x(), frame.y(), width, frame.height()});
}

void MediaStagePhotoView::loadingImgTimeout() {
  loadingTimer_.reset();
  clearAllImages();
  loadingAni->stopAnimating();
}

void MediaStagePhotoView::clearAllImages() {
  cancelAllImageLoading();
  for (auto& view : loadedImageViewArray) view->removeFromSuperview();
  loadedImageViewArray.clear();
}

void MediaStagePhotoView::cancelAllImageLoading() {
  for (auto& view : unLoadedimageViewArray) view->cancelImageLoad();
  // Emptying the array makes takeUnloaded return null for a callback that still comes in.
  unLoadedimageViewArray.clear();
}

// Can be called with no timer running.
void MediaStagePhotoView::stopTimer() {
  if (loadingTimer_) loadingTimer_->invalidate();
  loadingTimer_.reset();
}
