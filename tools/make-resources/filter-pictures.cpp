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
  roundedRect(cr, 1, 3, 24, 40, 6);
  setColor(cr, {0.78, 0.78, 0.8, 1});
  cairo_fill_preserve(cr);
  setColor(cr, {0, 0, 0, 0.12});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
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

void hook(cairo_t* cr) {
  setColor(cr, {0.949, 0.396, 0.133, 1});
  cairo_set_line_width(cr, 2.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 2.5, 7.5);
  cairo_line_to(cr, 7, 12);
  cairo_line_to(cr, 15.5, 2.5);
  cairo_stroke(cr);
}

void arrow(cairo_t* cr) {
  setColor(cr, {0.55, 0.55, 0.57, 1});
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 2, 1.5);
  cairo_line_to(cr, 7, 6.5);
  cairo_line_to(cr, 2, 11.5);
  cairo_stroke(cr);
}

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
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s RESOURCE_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = true;
  ok &= writePicture(folder, "Menubutton_press.png", 26, 46, menuButtonPressed);
  ok &= writePicture(folder, "MenuBackGroundShadow.png", 19, 25, panelShadow);
  ok &= writePicture(folder, "OrderHook.png", 18, 14, hook);
  ok &= writePicture(folder, "Arrow.png", 9, 13, arrow);
  ok &= writePicture(folder, "FilterResetButtonImage.png", 18, 18, resetMark);
  return ok ? 0 : 1;
}
