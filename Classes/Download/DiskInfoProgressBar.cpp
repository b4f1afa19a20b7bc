/*
 * Keeps the filled share of the bar, asks for a redraw when it changes and paints it over the
 * groove.
 */
#include "Classes/Download/DiskInfoProgressBar.h"

#include "Platform/Graphics/Canvas.h"

void DiskInfoProgressBar::setDiskProgress(float progress) {
  if (progress == diskProgress_) return;
  diskProgress_ = progress;
  setNeedsDisplay();
}

float DiskInfoProgressBar::ratio(double reservedMegabytes, double freeMegabytes) {
  const double reserved = reservedMegabytes / 1024, free = freeMegabytes / 1024;
  // Avoids dividing by zero. With 1024 MB reserved and 3072 free, 1 / (1 + 3) gives 0.25, drawn 88
  // wide.
  if (reserved + free <= 0) return 0;
  return static_cast<float>(reserved / (reserved + free));
}

void DiskInfoProgressBar::draw(kes::Canvas& canvas, const kes::Rect&) {
  canvas.drawImage(kes::Image::imageNamed("disk_progress_bar.png"), {0, 0, 352, 9});
  canvas.fillRect({0, 0, diskProgress_ * 352.0, 8}, kes::Color::colorWithWhite(0.6, 1));
}
