// The disk bar of the download page (352 x 9): a groove picture with the part
// the downloads reserve filled in grey. Setting a different value redraws it.
// Main thread.
#pragma once

#include "Platform/UIKit/View.h"

class DiskInfoProgressBar : public kes::View {
 public:
  explicit DiskInfoProgressBar(const kes::Rect& frame) : kes::View(frame) {}

  float diskProgress() const { return diskProgress_; }
  void setDiskProgress(float progress);
  // The reserved share of reserved plus free; 0 when both are 0.
  static float ratio(double reservedMegabytes, double freeMegabytes);

  void draw(kes::Canvas& canvas, const kes::Rect& rect) override;

 private:
  float diskProgress_ = 0;
};
