/*
 * Shows one download task and passes its button presses on. The page sets the fields first;
 * createSubViews() then builds the views, sets built_ and shows the current state, so setters
 * called before it only store their values. Afterwards setProgress() and setDownloadState() update
 * the labels, bar and buttons. Presses go out through weakly held listeners, and nothing here
 * changes the task itself. Edit mode works on the built views, so prepareForDeleting() and
 * cancelDeleting() must come after createSubViews().
 */
#include "Classes/Download/DownloadProgressView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/Download/MediaDownloadState.h"
#include "Classes/Utility/KesSettingTexts.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UrlEscape.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UIKit/LongPressGestureRecognizer.h"

namespace {

constexpr double kNameWidth = 199;
constexpr double kPreviewShowsAbove = 0.02;
const kes::Color kNameColor = kes::Color::colorWithWhite(0.2, 1);
const kes::Color kSmallTextColor = kes::Color::colorWithWhite(0.6, 1);
const kes::Rect kSizeFrame{102, 68, 136, 22};
const kes::Rect kSizeFrameComplete{102, 52, 136, 22};

kes::Label& styled(kes::Label& label, const kes::Font& font, const kes::Color& color, kes::TextAlignment alignment) {
  label.setFont(font);
  label.setTextColor(color);
  label.setTextAlignment(alignment);
  label.setBackgroundColor(kes::Color::clearColor());
  return label;
}

}  // namespace

DownloadProgressView::DownloadProgressView() : kes::View(kes::Rect(0, 0, kWidth, kHeight)) {}

// The button callbacks capture this weak pointer. A strong one would make a cycle, since the tile
// owns its buttons and they hold the callbacks, and the tile would never be freed.
std::weak_ptr<DownloadProgressView> DownloadProgressView::weakSelf() {
  return std::static_pointer_cast<DownloadProgressView>(shared_from_this());
}

std::string DownloadProgressView::blockedPosterHost() {
  return KesSettingTexts::textOfKey("blockedPosterHost").value_or("");
}

namespace {

// Whole MB from 1 MB on; below it one decimal, so a small episode does not
// read "0MB" (a size above 0 reads at least "0.1").
std::string megabytesText(double megabytes) {
  char text[32];
  // Written as a negated test so that NaN, like zero and negative sizes, gives "0".
  if (!(megabytes > 0)) return "0";
  if (megabytes >= 1) {
    // The cap keeps the cast within the range of int; a larger double would be undefined
    // behaviour.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::min(megabytes, 2.0e9)));
  } else {
    // Cut to tenths like the whole figures are cut to MB.
    std::snprintf(text, sizeof text, "%.1f", std::max(0.1, std::trunc(megabytes * 10 + 1e-9) / 10));
  }
  return text;
}

}  // namespace

// A complete task shows its size alone. Otherwise 200 MB at progress 0.25 reads "50MB / 200MB".
std::string DownloadProgressView::sizeText(double sizeMegabytes, double progress, int state) {
  if (state == MediaDownloadStateComplete) return megabytesText(sizeMegabytes) + "MB";
  return megabytesText(progress * sizeMegabytes) + "MB / " + megabytesText(sizeMegabytes) + "MB";
}

std::shared_ptr<kes::Button> DownloadProgressView::makeButton(const kes::Rect& frame, const char* image,
                                                              const char* pressed) {
  auto button = std::make_shared<kes::Button>(frame);
  button->setBackgroundImage(kes::Image::imageNamed(image), kes::ControlStateNormal);
  button->setBackgroundImage(kes::Image::imageNamed(pressed), kes::ControlStateHighlighted);
  addSubview(button);
  return button;
}

// applyState() and refreshPreviewButton() use the buttons, labels and bar, so they run after all
// of these exist. The views are also added in stacking order: the delete button comes after the
// veil and stays above it.
void DownloadProgressView::createSubViews() {
  bgImageView = std::make_shared<kes::ImageView>(kes::Rect(0, 0, kWidth, kHeight));
  bgImageView->setImage(kes::Image::imageNamed("down_bgcard.png").stretchableImageWithLeftCapWidth(20, 20));
  addSubview(bgImageView);
  makePoster();

  std::weak_ptr<DownloadProgressView> self = weakSelf();
  btnPause = makeButton({239, 85, 77, 44}, "TaskPause.png", "TaskPauseTap.png");
  btnPause->addTarget(self, kes::ControlEventTouchUpInside, [self](kes::Control&) {
    if (auto tile = self.lock()) tile->pausePressed();
  });
  btnDownload = makeButton({239, 85, 77, 44}, "TaskDownload.png", "TaskDownloadTap.png");
  btnDownload->addTarget(self, kes::ControlEventTouchUpInside, [self](kes::Control&) {
    if (auto tile = self.lock()) tile->resumePressed();
  });
  // showOnly() works on this list; the preview and delete buttons stay out of it because their
  // visibility follows other rules.
  arrayBtns = {btnPause, btnDownload};
  btnPreview = makeButton({4, 4, 86, 125}, "TaskPlay.png", "TaskPlayPress.png");
  btnPreview->addTarget(self, kes::ControlEventTouchUpInside, [self](kes::Control&) {
    if (auto tile = self.lock()) tile->previewPressed();
  });

  shadowView = std::make_shared<kes::View>(kes::Rect(4, 4, 312, 125));
  shadowView->setBackgroundColor({0, 0, 0, 0.3});
  shadowView->setHidden(true);
  addSubview(shadowView);
  deleteBtn = makeButton({-16, -16, 44, 44}, "deleteTask.png", "deleteTaskPress.png");
  deleteBtn->addTarget(self, kes::ControlEventTouchDown, [self](kes::Control&) {
    if (auto tile = self.lock()) tile->deletePressed();
  });
  deleteBtn->setHidden(true);

  makeLabels();
  progBar = std::make_shared<DownloadProgressBar>(kes::Rect(102, 57, 199, 10));
  progBar->setProgress(static_cast<float>(progress_));
  addSubview(progBar);
  built_ = true;
  applyState();
  refreshPreviewButton();

  addGestureRecognizer(std::make_shared<kes::LongPressGestureRecognizer>([self](kes::GestureRecognizer& press) {
    auto tile = self.lock();
    // A long press passes through several states; without the test for Began the listener would
    // hear one press more than once.
    if (!tile || press.state() != kes::GestureRecognizerState::Began) return;
    if (auto listener = tile->buttonsResponseDelegate.lock()) listener->onViewLongPressed(tile->hashID);
  }));
}

void DownloadProgressView::makePoster() {
  posterImageView = std::make_shared<kes::RemoteImageView>(kes::Rect(4, 4, 86, 125), kes::Image());
  addSubview(posterImageView);
  const std::string blocked = blockedPosterHost();
  // find() reports an empty text at position 0 of every string, so without the test for an empty
  // host every poster would be blocked.
  if (imageUrl.empty() || (!blocked.empty() && imageUrl.find(blocked) != std::string::npos)) {
    imageUrl.clear();
    posterImageView->setImage(kes::Image::imageNamed("placeholder_media_img.png"));
    return;
  }
  // The delegate goes in before the address, so an image that arrives at once is still scaled
  // down.
  posterImageView->delegate = weakSelf();
  posterImageView->setImageURL(kes::UrlEscape::unescape(imageUrl));
}

void DownloadProgressView::imageViewLoadedImage(kes::RemoteImageView& view) {
  const kes::Image& image = view.image();
  if (image.isNull()) return;
  view.setImage(image.scaledToSize({image.size().width * 0.4, image.size().height * 0.4}));
}

void DownloadProgressView::makeLabels() {
  const kes::Font nameFont = kes::Font::fontWithName("Helvetica-Bold", 16);
  // The name is measured as one line; from 199 points on it gets room for a second one. The label
  // has no line limit, so this height is what bounds it, and a still longer name is cut at its
  // tail.
  const kes::Size oneLine = nameFont.sizeWithText(name);
  const double height = oneLine.width >= kNameWidth ? 2 * oneLine.height : oneLine.height;
  labelMediaName = std::make_shared<kes::Label>(kes::Rect(102, 10, kNameWidth, height));
  styled(*labelMediaName, nameFont, kNameColor, kes::TextAlignment::Left);
  labelMediaName->setNumberOfLines(0);
  labelMediaName->setLineBreakMode(kes::LineBreakMode::TailTruncation);
  labelMediaName->setText(name);
  addSubview(labelMediaName);

  const kes::Font small = kes::Font::fontWithName("Helvetica", 12);
  labelSpeed = std::make_shared<kes::Label>(kes::Rect(239, 68, 62, 22));
  styled(*labelSpeed, small, kSmallTextColor, kes::TextAlignment::Right).setText("获取中...");
  addSubview(labelSpeed);
  labelSize = std::make_shared<kes::Label>(kSizeFrame);
  styled(*labelSize, small, kSmallTextColor, kes::TextAlignment::Left);
  addSubview(labelSize);
  refreshSizeLabel();
}

// Keeps whole hundredths, cut rather than rounded: 0.297 becomes 0.29, and 0.999 does not yet show
// as 1.
void DownloadProgressView::setProgress(double progress) {
  // A hair above the hundredth keeps 0.29 from reading 0.28 in binary.
  const double value = std::trunc(progress * 100 + 1e-9) / 100;
  // While a task runs, the labels are rewritten even if the hundredth is unchanged, because
  // setSpeedDiscription() only stores its text and this is where it reaches the label. The new
  // speed must therefore be set before the progress.
  if (value != progress_ || downloadState_ == MediaDownloadStateDownloading) {
    progress_ = value;
    if (built_) {
      if (speedDiscription_) labelSpeed->setText(*speedDiscription_);
      labelSize->setText(sizeText(fileSize, progress_, downloadState_));
      progBar->setProgress(static_cast<float>(progress_));
    }
  }
  refreshPreviewButton();
}

void DownloadProgressView::refreshPreviewButton() {
  // With progress in whole hundredths, 0.02 still hides the button and 0.03 is the first value to
  // show it. The button does not exist before createSubViews().
  if (btnPreview) btnPreview->setHidden(!(progress_ > kPreviewShowsAbove));
}

void DownloadProgressView::setDownloadState(int state) {
  if (state == downloadState_) return;
  downloadState_ = state;
  if (built_) applyState();
}

void DownloadProgressView::showOnly(const std::shared_ptr<kes::Button>& shown) {
  // Compares pointers, so a null argument hides both buttons.
  for (const auto& button : arrayBtns) button->setHidden(button != shown);
}

void DownloadProgressView::showButtonsByState() {
  switch (downloadState_) {
    // State 0 is the tile's initial value and is shown like a waiting task.
    case 0:
    case MediaDownloadStateDownloading:
    case MediaDownloadStateWaiting: showOnly(btnPause); break;
    case MediaDownloadStatePaused:
    case MediaDownloadStateFailed: showOnly(btnDownload); break;
    case MediaDownloadStateComplete: showOnly(nullptr); break;
    default: break;
  }
}

void DownloadProgressView::applyState() {
  showButtonsByState();
  int barState = DownloadProgressBarOther;
  switch (downloadState_) {
    case 0:
    case MediaDownloadStateWaiting: labelSpeed->setText("排队中"); break;
    // No text is set here; the speed appears with the next setProgress().
    case MediaDownloadStateDownloading: barState = DownloadProgressBarActive; break;
    case MediaDownloadStatePaused:
      labelSpeed->setText("暂停中");
      barState = DownloadProgressBarPaused;
      break;
    case MediaDownloadStateComplete:
      labelSpeed->setText("");
      // The text loses its downloaded half, and the label moves up 16 points into the room of the
      // bar, which is hidden in this state.
      refreshSizeLabel();
      barState = DownloadProgressBarHidden;
      break;
    case MediaDownloadStateFailed: labelSpeed->setText(kFailedText); break;
    default: break;
  }
  labelMediaName->setTextColor(kNameColor);
  progBar->setState(barState);
  progBar->setNeedsDisplay();
}

void DownloadProgressView::refreshSizeLabel() {
  labelSize->setText(sizeText(fileSize, progress_, downloadState_));
  const kes::Rect target = downloadState_ == MediaDownloadStateComplete ? kSizeFrameComplete : kSizeFrame;
  std::shared_ptr<kes::Label> label = labelSize;
  kes::View::animate(kSizeLabelMoveSeconds, [label, target] { label->setFrame(target); });
}

void DownloadProgressView::pausePressed() {
  showOnly(btnDownload);
  if (auto listener = buttonsResponseDelegate.lock()) listener->onPauseButtonPressed(hashID);
}

void DownloadProgressView::resumePressed() {
  showOnly(btnPause);
  if (auto listener = buttonsResponseDelegate.lock()) listener->onDownloadBtnPressed(hashID);
}

void DownloadProgressView::previewPressed() {
  std::weak_ptr<DownloadProgressView> self = weakSelf();
  // The listener hears the press 0.4 s later, while the growing animation of 0.5 s still runs. A
  // tile freed in the meantime reports nothing.
  kes::RunLoop::main().schedule(kPreviewDelay, false, [self] {
    auto tile = self.lock();
    if (!tile) return;
    if (auto listener = tile->buttonsResponseDelegate.lock()) listener->onPreviewButtonPressed(tile->hashID);
  });
  const kes::Rect former = frame();
  kes::View::animate(
      kPreviewGrowSeconds,
      [self, former] {
        if (auto tile = self.lock()) tile->setFrame({former.x(), former.y(), former.width() + 10, former.height() + 10});
      },
      [self, former](bool) {
        if (auto tile = self.lock()) tile->setFrame(former);
      });
}

void DownloadProgressView::deletePressed() {
  auto keep = shared_from_this();   // the grid may drop the tile at once
  // The tag is the tile's index in the grid, which removes it by that; the listener then gets the
  // hash id, which does not depend on position.
  if (auto grid = delegate.lock()) grid->delSubControl(static_cast<unsigned>(tag()));
  if (auto listener = buttonsResponseDelegate.lock()) listener->onDeleteButtonPressed(hashID);
}

void DownloadProgressView::prepareForDeleting() {
  needShowShadow_ = true;
  deleteBtn->setHidden(false);
  std::shared_ptr<kes::View> veil = shadowView;
  kes::View::animate(0.5, [veil] { veil->setHidden(false); });
  progBar->setEditState(true);
}

void DownloadProgressView::cancelDeleting() {
  needShowShadow_ = false;
  // Brings the pause and resume buttons back in line with the stored state.
  showButtonsByState();
  removeAllAnimations();
  deleteBtn->setHidden(true);
  shadowView->setHidden(true);
  progBar->setEditState(false);
}
