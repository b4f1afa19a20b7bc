/*
 * Paints a task's progress bar from three stored values: the done fraction, the bar state and the
 * edit flag. The setters only store a value and ask for a redraw; draw() works the whole picture
 * out from them.
 */
#include "Classes/Download/DownloadProgressBar.h"

#include "Platform/Graphics/Canvas.h"

namespace {

constexpr double kWidth = 199;
const kes::Color kTrack = kes::Color::colorWithWhite(0.4, 1);
const kes::Color kDone = kes::Color::colorWithWhite(0.6, 1);

}  // namespace

DownloadProgressBar::DownloadProgressBar(const kes::Rect& frame) : kes::View(frame) {}

void DownloadProgressBar::setProgress(float progress) {
  if (progress == progress_) return;
  progress_ = progress;
  setNeedsDisplay();
}

void DownloadProgressBar::setState(int state) {
  if (state == state_) return;
  state_ = state;
  setNeedsDisplay();
}

void DownloadProgressBar::setEditState(bool editing) {
  editState_ = editing;
  setNeedsDisplay();
}

void DownloadProgressBar::draw(kes::Canvas& canvas, const kes::Rect&) {
  if (state_ == DownloadProgressBarHidden) return;
  const double done = progress_ * kWidth;
  canvas.fillRect({0, 5, kWidth, 4}, kTrack);
  const kes::Rect doneRect{0, 5, done, 4};
  canvas.fillRect(doneRect, kDone);
  if (state_ == DownloadProgressBarActive && !editState_ && done > 0) {
    // The gradient runs along the done part only, so it stretches as it grows.
    canvas.fillLinearGradient(doneRect, {0, 6}, {done, 6},
                              {{0, kes::Color::rgb255(251, 53, 9)}, {1, kes::Color::rgb255(253, 95, 8)}});
  }
  // The spark starts 5 points left of the end of the done part: at progress 0.5 that end is 99.5,
  // so the image spans 94.5 to 108.5.
  if (state_ != DownloadProgressBarPaused && !editState_)
    canvas.drawImage(kes::Image::imageNamed("progbar_spark.png"), {done - 5, 0, 14, 14});
}
