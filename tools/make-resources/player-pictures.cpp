// Draws the player's package pictures (title bar, back button, slider parts
// and thumbs, the volume icons) and the separator of the advertiser page's
// bar into a folder, from shapes only.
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

void verticalGradient(cairo_t* cr, double w, double h, Rgba top, Rgba bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void navBar(cairo_t* cr) {
  verticalGradient(cr, 1024, 46, {0.16, 0.17, 0.19, 0.92}, {0.05, 0.05, 0.06, 0.92});
  setColor(cr, {1, 1, 1, 0.12});
  cairo_rectangle(cr, 0, 45, 1024, 1);
  cairo_fill(cr);
}

void backButton(cairo_t* cr, bool pressed) {
  roundedRect(cr, 10.5, 8.5, 60, 29, 8);
  setColor(cr, pressed ? Rgba{1, 1, 1, 0.30} : Rgba{1, 1, 1, 0.12});
  cairo_fill_preserve(cr);
  setColor(cr, {1, 1, 1, 0.45});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  setColor(cr, kWhite);
  cairo_set_line_width(cr, 3.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 45, 14);
  cairo_line_to(cr, 35, 23);
  cairo_line_to(cr, 45, 32);
  cairo_stroke(cr);
}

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

void bar(cairo_t* cr, double w, double h, Rgba color) {
  roundedRect(cr, 0, 0, w, h, std::min(w, h) / 2);
  setColor(cr, color);
  cairo_fill(cr);
}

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
    cairo_arc(cr, 23, 22, 4.0 + 4.5 * i, -kPi / 4, kPi / 4);
    cairo_stroke(cr);
  }
}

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
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s RESOURCE_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  bool ok = true;
  auto write = [&](const char* name, int w, int h, const std::function<void(cairo_t*)>& draw) {
    ok = writePicture(out, name, w, h, draw) && ok;
  };
  write("player_navbar_bg.png", 1024, 46, navBar);
  write("player_back.png", 80, 46, [](cairo_t* cr) { backButton(cr, false); });
  write("player_back_press.png", 80, 46, [](cairo_t* cr) { backButton(cr, true); });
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
  return ok ? 0 : 1;
}
