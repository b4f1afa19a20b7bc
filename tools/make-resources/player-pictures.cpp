// Draws the player's package pictures (slider parts and thumbs, the volume
// icons) and the separator of the advertiser page's bar into a folder, from
// shapes only.
// Run through tools/make-resources/make-resources; the PNGs are committed.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "DrawingBasics.h"

namespace {

const Rgba kAccent{0.16, 0.56, 0.93, 1};
const Rgba kWhite{1, 1, 1, 1};

// Paints three discs back to front, so each covers the middle of the one before. At size 28, c is
// 14: the shadow has radius 12 and sits one pixel low, ending at y 27, the face has radius 11, and
// the accent dot 5, or 7 when pressed. The size must stay above 18, or the unpressed dot's radius
// is no longer positive.
void thumb(cairo_t* cr, double size, bool pressed) {
  const double c = size / 2;
  setColor(cr, {0, 0, 0, 0.35});
  cairo_arc(cr, c, c + 1, c - 2, 0, 2 * kPi);
  cairo_fill(cr);
  setColor(cr, pressed ? Rgba{0.85, 0.92, 1, 1} : kWhite);
  cairo_arc(cr, c, c, c - 3, 0, 2 * kPi);
  cairo_fill(cr);
  setColor(cr, kAccent);
  cairo_arc(cr, c, c, pressed ? c - 7 : c - 9, 0, 2 * kPi);
  cairo_fill(cr);
}

// The corner radius is half the shorter side, so the short ends become half circles: 186 by 7
// gives 3.5.
void bar(cairo_t* cr, double w, double h, Rgba color) {
  roundedRect(cr, 0, 0, w, h, std::min(w, h) / 2);
  setColor(cr, color);
  cairo_fill(cr);
}

// The coordinates are fixed for a 44 by 44 picture and mirrored about y 22. With mute set, a cross
// replaces the arcs and waves is ignored.
void speaker(cairo_t* cr, int waves, bool mute) {
  setColor(cr, kWhite);
  cairo_move_to(cr, 9, 18);
  cairo_line_to(cr, 15, 18);
  cairo_line_to(cr, 23, 11);
  cairo_line_to(cr, 23, 33);
  cairo_line_to(cr, 15, 26);
  cairo_line_to(cr, 9, 26);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (mute) {
    cairo_move_to(cr, 28, 17);
    cairo_line_to(cr, 37, 27);
    cairo_move_to(cr, 37, 17);
    cairo_line_to(cr, 28, 27);
    cairo_stroke(cr);
    return;
  }
  for (int i = 1; i <= waves; ++i) {
    // Radii run 8.5, 13, 17.5; with half the line width, the third reaches x 41.75, still inside
    // the picture. Stroking inside the loop clears the path, otherwise cairo_arc would join each
    // arc to the previous one with a straight line.
    cairo_arc(cr, 23, 22, 4.0 + 4.5 * i, -kPi / 4, kPi / 4);
    cairo_stroke(cr);
  }
}

// Two one-pixel columns, grey then white, cover y 6 to 39, leaving six clear rows at both ends of
// the 45-pixel height.
void separator(cairo_t* cr) {
  setColor(cr, {0.70, 0.71, 0.74, 1});
  cairo_rectangle(cr, 0, 6, 1, 33);
  cairo_fill(cr);
  setColor(cr, kWhite);
  cairo_rectangle(cr, 1, 6, 1, 33);
  cairo_fill(cr);
}

}  // namespace

int main(int argc, char** argv) {
  return writePictures(argc, argv, [](const PictureWriter& write) {
    // The size given to thumb has to match the picture's width and height, since the discs are
    // centred from it alone.
    write("player_slider_pos.png", 28, 28, [](cairo_t* cr) { thumb(cr, 28, false); });
    write("player_slider_pos_press.png", 28, 28, [](cairo_t* cr) { thumb(cr, 28, true); });
    write("player_slider_soundPos.png", 24, 24, [](cairo_t* cr) { thumb(cr, 24, false); });
    write("player_slider_soundPos_press.png", 24, 24, [](cairo_t* cr) { thumb(cr, 24, true); });
    write("player_slider_playedbar.png", 3, 8, [](cairo_t* cr) { bar(cr, 3, 8, kAccent); });
    // Drawn over the played part, so it only tints it.
    write("player_slider_soundbar.png", 11, 9, [](cairo_t* cr) { bar(cr, 11, 9, {1, 1, 1, 0.22}); });
    write("player_slider_playabledBar.png", 5, 8, [](cairo_t* cr) { bar(cr, 5, 8, {1, 1, 1, 0.35}); });
    write("player_sound_sliderbar.png", 186, 7, [](cairo_t* cr) { bar(cr, 186, 7, {1, 1, 1, 0.25}); });
    write("player_sound_progressed.png", 5, 6, [](cairo_t* cr) { bar(cr, 5, 6, kAccent); });
    write("player_sound_mute.png", 44, 44, [](cairo_t* cr) { speaker(cr, 0, true); });
    write("player_sound_1.png", 44, 44, [](cairo_t* cr) { speaker(cr, 1, false); });
    write("player_sound_2.png", 44, 44, [](cairo_t* cr) { speaker(cr, 2, false); });
    write("player_sound_3.png", 44, 44, [](cairo_t* cr) { speaker(cr, 3, false); });
    write("standlinebutton.png", 2, 45, separator);
  });
}
