// Draws the package pictures of the download page, its task tiles and the
// task-added toast (card, buttons, bars, spark, check mark; the edit button's face is
// the play-history page's) into a folder,
// from shapes only. Built and run by make-resources beside the others.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "DrawingBasics.h"

namespace {

// A round button face with a mark: 0 pause bars, 1 download arrow, 2 play triangle.
void roundMark(cairo_t* cr, double cx, double cy, double radius, int mark, bool pressed) {
  cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
  setColor(cr, pressed ? Rgba{0.85, 0.30, 0.05, 1} : Rgba{0.98, 0.40, 0.08, 1});
  cairo_fill_preserve(cr);
  setColor(cr, {1, 1, 1, 0.9});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  setColor(cr, {1, 1, 1, 1});
  const double s = radius * 0.45;
  if (mark == 0) {
    cairo_rectangle(cr, cx - s * 0.8, cy - s, s * 0.55, 2 * s);
    cairo_rectangle(cr, cx + s * 0.25, cy - s, s * 0.55, 2 * s);
    cairo_fill(cr);
  } else if (mark == 1) {
    cairo_rectangle(cr, cx - s * 0.25, cy - s, s * 0.5, s * 1.1);
    cairo_fill(cr);
    cairo_move_to(cr, cx - s * 0.8, cy + s * 0.05);
    cairo_line_to(cr, cx + s * 0.8, cy + s * 0.05);
    cairo_line_to(cr, cx, cy + s);
    cairo_close_path(cr);
    cairo_fill(cr);
  } else {
    cairo_move_to(cr, cx - s * 0.6, cy - s);
    cairo_line_to(cr, cx + s, cy);
    cairo_line_to(cr, cx - s * 0.6, cy + s);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

// The pause or resume button of a tile: a round face at the right of a 77 x 44 area.
void taskButton(cairo_t* cr, int mark, bool pressed) { roundMark(cr, 56, 22, 15, mark, pressed); }

// The preview face over a 86 x 125 poster: a dark round play mark in the middle.
void taskPlay(cairo_t* cr, bool pressed) {
  cairo_arc(cr, 43, 62.5, 20, 0, 2 * kPi);
  setColor(cr, {0, 0, 0, pressed ? 0.65 : 0.45});
  cairo_fill_preserve(cr);
  setColor(cr, {1, 1, 1, 0.95});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, 37, 52);
  cairo_line_to(cr, 53, 62.5);
  cairo_line_to(cr, 37, 73);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// The white card behind a tile, with a soft grey border; stretched by caps of 20.
void card(cairo_t* cr, int w, int h) {
  outlinedBox(cr, 1.5, 1.5, w - 3, h - 3, 6, {0.97, 0.97, 0.97, 1}, {0.72, 0.72, 0.72, 1});
}

// The red round delete badge at a tile's corner.
void deleteBadge(cairo_t* cr, bool pressed) {
  cairo_arc(cr, 22, 22, 13, 0, 2 * kPi);
  setColor(cr, pressed ? Rgba{0.65, 0.08, 0.08, 1} : Rgba{0.86, 0.12, 0.12, 1});
  cairo_fill_preserve(cr);
  setColor(cr, {1, 1, 1, 1});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, 16, 16);
  cairo_line_to(cr, 28, 28);
  cairo_move_to(cr, 28, 16);
  cairo_line_to(cr, 16, 28);
  cairo_stroke(cr);
}

// The track of the disk bar: a light rounded groove.
void diskTrack(cairo_t* cr, int w, int h) {
  outlinedBox(cr, 0.5, 0.5, w - 1, h - 1, 3, {0.88, 0.88, 0.88, 1}, {0.70, 0.70, 0.70, 1});
}

// The glowing head of a running progress bar.
void spark(cairo_t* cr, int size) {
  const double c = size / 2.0;
  cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, c);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.85, 1);
  cairo_pattern_add_color_stop_rgba(glow, 0.35, 1, 0.75, 0.3, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.45, 0.05, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
}

// The green check mark at the left of the task-added toast.
void check(cairo_t* cr, int size) {
  cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 1, 0, 2 * kPi);
  setColor(cr, {0.20, 0.70, 0.30, 1});
  cairo_fill(cr);
  setColor(cr, {1, 1, 1, 1});
  cairo_set_line_width(cr, 2.2);
  cairo_move_to(cr, size * 0.27, size * 0.52);
  cairo_line_to(cr, size * 0.44, size * 0.70);
  cairo_line_to(cr, size * 0.75, size * 0.33);
  cairo_stroke(cr);
}

}  // namespace

int main(int argc, char** argv) {
  return writePictures(argc, argv, [](const PictureWriter& write) {
    write("down_bgcard.png", 60, 60, [](cairo_t* cr) { card(cr, 60, 60); });
    write("TaskPause.png", 77, 44, [](cairo_t* cr) { taskButton(cr, 0, false); });
    write("TaskPauseTap.png", 77, 44, [](cairo_t* cr) { taskButton(cr, 0, true); });
    write("TaskDownload.png", 77, 44, [](cairo_t* cr) { taskButton(cr, 1, false); });
    write("TaskDownloadTap.png", 77, 44, [](cairo_t* cr) { taskButton(cr, 1, true); });
    write("TaskPlay.png", 86, 125, [](cairo_t* cr) { taskPlay(cr, false); });
    write("TaskPlayPress.png", 86, 125, [](cairo_t* cr) { taskPlay(cr, true); });
    write("deleteTask.png", 44, 44, [](cairo_t* cr) { deleteBadge(cr, false); });
    write("deleteTaskPress.png", 44, 44, [](cairo_t* cr) { deleteBadge(cr, true); });
    write("disk_progress_bar.png", 352, 9, [](cairo_t* cr) { diskTrack(cr, 352, 9); });
    write("progbar_spark.png", 14, 14, [](cairo_t* cr) { spark(cr, 14); });
    write("NotifyCheck.png", 20, 20, [](cairo_t* cr) { check(cr, 20); });
  });
}
