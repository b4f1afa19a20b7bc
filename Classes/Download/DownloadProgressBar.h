// The progress bar of a download tile (199 x 10): a grey track, the done part
// in grey or, while the task runs, in an orange gradient, and a spark at its
// head. Setting a different progress or bar state, or any edit state,
// redraws it. Main thread.
#pragma once

#include "Platform/UIKit/View.h"

enum DownloadProgressBarState : int {
  DownloadProgressBarActive = 0,
  DownloadProgressBarPaused = 1,
  DownloadProgressBarOther = 2,
  DownloadProgressBarHidden = 3,
};

class DownloadProgressBar : public kes::View {
 public:
  explicit DownloadProgressBar(const kes::Rect& frame);

  float progress() const { return progress_; }
  void setProgress(float progress);
  int state() const { return state_; }
  void setState(int state);
  bool editState() const { return editState_; }
  void setEditState(bool editing);

  void draw(kes::Canvas& canvas, const kes::Rect& rect) override;

 private:
  float progress_ = 0;
  int state_ = DownloadProgressBarOther;
  bool editState_ = false;
};
