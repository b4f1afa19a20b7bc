// Draws the package pictures of the menu bar and its panels (the bar's
// selection picture, the panels' shadow strip, the hook, the arrow and the
// reset mark) into a folder. Run through tools/make-resources/make-resources
// and commit the PNGs.
#include <cairo.h>

#include <cstdio>
#include <string>

#include "DrawingBasics.h"

namespace {

// The lit tab behind a bar button: stretched by caps of 12 on every side.
void menuButtonPressed(cairo_t* cr) {
  outlinedBox(cr, 1, 3, 24, 40, 6, {0.78, 0.78, 0.8, 1}, {0, 0, 0, 0.12});
  roundedRect(cr, 2, 4, 22, 3, 1.5);
  setColor(cr, {0, 0, 0, 0.08});
  cairo_fill(cr);
}

// Shade falling off to the right of a panel's edge.
void panelShadow(cairo_t* cr) {
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 19, 0);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0.28);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
  cairo_set_source(cr, fade);
  cairo_paint(cr);
  cairo_pattern_destroy(fade);
}

void hook(cairo_t* cr) { roundStroke(cr, {0.949, 0.396, 0.133, 1}, 2.6, {{2.5, 7.5}, {7, 12}, {15.5, 2.5}}); }

void arrow(cairo_t* cr) { roundStroke(cr, {0.55, 0.55, 0.57, 1}, 2, {{2, 1.5}, {7, 6.5}, {2, 11.5}}); }

// A circling arrow: everything back to the start.
void resetMark(cairo_t* cr) {
  setColor(cr, {0.396, 0.396, 0.396, 1});
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_arc(cr, 9, 9, 6.5, kPi * 0.15, kPi * 1.65);
  cairo_stroke(cr);
  cairo_move_to(cr, 16.5, 2);
  cairo_line_to(cr, 16.5, 7.5);
  cairo_line_to(cr, 11, 7.5);
  cairo_close_path(cr);
  cairo_fill(cr);
}

}  // namespace

int main(int argc, char** argv) {
  return writePictures(argc, argv, [](const PictureWriter& write) {
    write("Menubutton_press.png", 26, 46, menuButtonPressed);
    write("MenuBackGroundShadow.png", 19, 25, panelShadow);
    write("OrderHook.png", 18, 14, hook);
    write("Arrow.png", 9, 13, arrow);
    write("FilterResetButtonImage.png", 18, 18, resetMark);
  });
}
