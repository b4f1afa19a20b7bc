// Draws the package pictures of the detail page and its episode chooser
// (cards, buttons, stars, icons, placeholders) into a folder, from shapes
// only. Built and run by make-resources beside the shared pictures.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "DrawingBasics.h"

namespace {


// The low alpha lets whatever lies beneath show through as a blue tint.
void pressedVeil(cairo_t* cr, int w, int h) {
  roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 4);
  setColor(cr, {0.2, 0.4, 0.7, 0.18});
  cairo_fill(cr);
}

// Ten points at steps of 36 degrees alternate between the outer and the inner radius, starting
// straight up at -90 degrees. Even steps are tips and odd ones are notches. The closed path is
// left for the caller to fill, and a leftover path is dropped first so it cannot be filled along
// with the star.
void star(cairo_t* cr, double cx, double cy, double outer, double inner) {
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 ? inner : outer;
    const double angle = -kPi / 2 + i * kPi / 5;
    const double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
    if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// 0 grey, 1 half, 2 red.
void starPicture(cairo_t* cr, int size, int kind) {
  const double c = size / 2.0;
  const Rgba red{0.95, 0.40, 0.22, 1}, grey{0.80, 0.80, 0.80, 1};
  // A star's lower tips reach down only about 0.81 of its outer radius, so the centre is moved
  // down by 4 percent to balance it. At size 20 the centre is at y 10.8, the top tip at 0.8 and
  // the lower tips near 18.9.
  star(cr, c, c + size * 0.04, size * 0.5, size * 0.22);
  setColor(cr, kind == 2 ? red : grey);
  cairo_fill(cr);
  // The half star is a whole grey one with red laid over its left half. The star's path has to be
  // built again, because the fill and the clip have each used up the path before them.
  if (kind == 1) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, c, size);
    cairo_clip(cr);
    star(cr, c, c + size * 0.04, size * 0.5, size * 0.22);
    setColor(cr, red);
    cairo_fill(cr);
    // Restoring lifts the clip, which would otherwise confine later drawing to the left half.
    cairo_restore(cr);
  }
}

// A rounded action button with a small mark at the left: play, download or done.
void actionButton(cairo_t* cr, int w, int h, Rgba fill, int mark, bool pressed) {
  // The outline stays the current path while the pattern is prepared, and the fill below uses it.
  roundedRect(cr, 1, 1, w - 2, h - 2, 6);
  Rgba top = fill, bottom = {fill.r * 0.82, fill.g * 0.82, fill.b * 0.82, 1};
  // The face normally darkens downwards to 82 percent of the fill, so a red of 0.95 ends at 0.779.
  // Swapping the ends puts the dark edge on top, which makes the button look pushed in. The alpha
  // of the fill is not used.
  if (pressed) std::swap(top, bottom);
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(shade, 0, top.r, top.g, top.b, 1);
  cairo_pattern_add_color_stop_rgba(shade, 1, bottom.r, bottom.g, bottom.b, 1);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  setColor(cr, {1, 1, 1, 0.95});
  // The mark is centred 22 from the right edge, at x 90 on a button 112 wide. A value other than
  // 0, 1 or 2 draws no mark, and the edit button's background passes 3 for just that plain face.
  const double cx = w - 22, cy = h / 2.0;
  if (mark == 0) {
    cairo_move_to(cr, cx - 5, cy - 8);
    cairo_line_to(cr, cx + 8, cy);
    cairo_line_to(cr, cx - 5, cy + 8);
    cairo_close_path(cr);
    cairo_fill(cr);
  } else if (mark == 1) {
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, cx, cy - 9);
    cairo_line_to(cr, cx, cy + 4);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 7, cy - 1);
    cairo_line_to(cr, cx, cy + 7);
    cairo_line_to(cr, cx + 7, cy - 1);
    cairo_stroke(cr);
  } else if (mark == 2) {
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, cx - 7, cy);
    cairo_line_to(cr, cx - 2, cy + 6);
    cairo_line_to(cr, cx + 8, cy - 6);
    cairo_stroke(cr);
  }
}

void placeholder(cairo_t* cr, int w, int h) {
  setColor(cr, {0.90, 0.90, 0.90, 1});
  cairo_paint(cr);
  setColor(cr, {0.78, 0.78, 0.78, 1});
  // The frame's width is 0.3 of the shorter side, so it fits tall and wide pictures alike: 220 x
  // 332 gives 66, and 151 x 96 gives 28.8.
  const double s = std::min(w, h) * 0.3;
  cairo_rectangle(cr, w / 2.0 - s / 2, h / 2.0 - s / 3, s, s * 0.7);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_arc(cr, w / 2.0, h / 2.0, s * 0.18, 0, 2 * kPi);
  cairo_fill(cr);
}

// The bubble and its tail are two sub-paths of one fill. They meet along y 11 without overlapping,
// and the fill closes the tail's open side.
void chatIcon(cairo_t* cr) {
  roundedRect(cr, 1, 1, 13, 10, 2);
  cairo_move_to(cr, 4, 11);
  cairo_line_to(cr, 4, 14);
  cairo_line_to(cr, 8, 11);
  setColor(cr, {0.70, 0.70, 0.70, 1});
  cairo_fill(cr);
}

void eyeIcon(cairo_t* cr) {
  // Cairo has no call for an ellipse, so a unit circle is scaled to radii of 9 and 5. The restore
  // brings back the normal scale but keeps the path, which is not part of the saved state, so the
  // second circle is round again.
  cairo_save(cr);
  cairo_translate(cr, 10, 6);
  cairo_scale(cr, 9, 5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColor(cr, {0.70, 0.70, 0.70, 1});
  cairo_fill(cr);
  cairo_arc(cr, 10, 6, 2.5, 0, 2 * kPi);
  setColor(cr, {1, 1, 1, 1});
  cairo_fill(cr);
}

void personIcon(cairo_t* cr) {
  setColor(cr, {0.86, 0.88, 0.90, 1});
  cairo_paint(cr);
  setColor(cr, {0.65, 0.68, 0.72, 1});
  cairo_arc(cr, 25.5, 19, 9, 0, 2 * kPi);
  cairo_fill(cr);
  // The shoulders are the upper half of a circle centred on the picture's bottom edge. They rise
  // to y 32 and so leave a gap of 4 below the head, which ends at 28.
  cairo_arc(cr, 25.5, 50, 18, kPi, 2 * kPi);
  cairo_fill(cr);
}

void noNetwork(cairo_t* cr) {
  setColor(cr, {0.62, 0.62, 0.62, 1});
  cairo_set_line_width(cr, 9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    // The radii are 30, 58 and 86, and the gap of 28 is wider than the pen of 9, so the arcs stay
    // apart. The widest one tops out at y 34.5.
    cairo_arc(cr, 116, 125, 30 + 28 * i, -kPi * 0.78, -kPi * 0.22);
    cairo_stroke(cr);
  }
  cairo_arc(cr, 116, 122, 8, 0, 2 * kPi);
  cairo_fill(cr);
  // The slash comes last so that it lies over the arcs. It keeps the round cap set for them.
  setColor(cr, {0.85, 0.30, 0.25, 1});
  cairo_set_line_width(cr, 8);
  cairo_move_to(cr, 60, 20);
  cairo_line_to(cr, 172, 132);
  cairo_stroke(cr);
}

// One flat colour is painted over the whole surface, so the result does not depend on the size.
void tabBackground(cairo_t* cr, int w, int h, bool pressed) {
  setColor(cr, pressed ? Rgba{0.90, 0.90, 0.90, 1} : Rgba{0.97, 0.97, 0.97, 1});
  cairo_paint(cr);
  (void)w;
  (void)h;
}

// The triangle points up, with its tip at the top middle and a base of 18 on the bottom edge. In
// the picture 327 wide it covers x 154.5 to 172.5, and the rest stays transparent.
void tabIndicator(cairo_t* cr, int w, int h) {
  setColor(cr, {0.95, 0.40, 0.13, 1});
  cairo_move_to(cr, w / 2.0 - 9, h);
  cairo_line_to(cr, w / 2.0, 0);
  cairo_line_to(cr, w / 2.0 + 9, h);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// An episode tile: light with a rim; pressed darker; taken greyed with a tick.
void episodeTile(cairo_t* cr, int w, int h, int look) {
  // Look 1 is pressed and 2 is taken; any other value gets the normal fill.
  const Rgba fill = look == 1 ? Rgba{0.86, 0.88, 0.91, 1} : look == 2 ? Rgba{0.93, 0.93, 0.93, 1} : Rgba{0.97, 0.97, 0.98, 1};
  outlinedBox(cr, 1, 1, w - 2, h - 2, 4, fill, {0.80, 0.80, 0.82, 1});
  if (look == 2) {
    setColor(cr, {0.45, 0.70, 0.40, 1});
    cairo_set_line_width(cr, 2);
    // The tick is measured from the lower right corner, so it keeps its size and place there
    // whatever the tile's size. On 83 x 43 it runs through 67, 33 and 71, 37 to 78, 29.
    cairo_move_to(cr, w - 16, h - 10);
    cairo_line_to(cr, w - 12, h - 6);
    cairo_line_to(cr, w - 5, h - 14);
    cairo_stroke(cr);
  }
}


// --- Photo viewer ---

// The dark bar of the full-screen viewers, stretched across.
void darkBar(cairo_t* cr, int w, int h) {
  // The shade varies from top to bottom only, so stretching the bar sideways does not change its
  // look.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0.22, 0.22, 0.24, 1);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0.08, 0.08, 0.09, 1);
  cairo_set_source(cr, shade);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
}

// A white back chevron; pressed it turns orange on a light veil.
void whiteBackButton(cairo_t* cr, bool pressed) { backChevron(cr, pressed, {1, 1, 1, 0.15}, {1, 1, 1, 1}); }

// A downward arrow onto a tray: save to the album. 0 normal, 1 pressed, 2 disabled.
void saveButton(cairo_t* cr, int kind) {
  // Disabled is tested first, then pressed; any other kind comes out white.
  const Rgba colour = kind == 2 ? Rgba{0.45, 0.45, 0.45, 1} : kind == 1 ? Rgba{0.93, 0.45, 0.13, 1} : Rgba{1, 1, 1, 1};
  setColor(cr, colour);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 40, 10);
  cairo_line_to(cr, 40, 28);
  // The shaft, the head and the tray are three sub-paths of one stroke and share its pen and
  // colour. The shaft stops 1 above the tip of the head so that its round end does not poke
  // through.
  cairo_move_to(cr, 32, 21);
  cairo_line_to(cr, 40, 29);
  cairo_line_to(cr, 48, 21);
  cairo_move_to(cr, 28, 29);
  cairo_line_to(cr, 28, 35);
  cairo_line_to(cr, 52, 35);
  cairo_line_to(cr, 52, 29);
  cairo_stroke(cr);
}

// A grey card with a small mountain-and-sun mark: a thumbnail still to come.
void thumbnailPlaceholder(cairo_t* cr, int w, int h) {
  setColor(cr, {0.25, 0.25, 0.27, 1});
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  setColor(cr, {0.42, 0.42, 0.45, 1});
  // Points are fractions of the size, so the mark scales with the picture. At 153 x 100 the peaks
  // are near 69, 45 and 95, 50, with the dip between them at y 58.
  cairo_move_to(cr, w * 0.30, h * 0.70);
  cairo_line_to(cr, w * 0.45, h * 0.45);
  cairo_line_to(cr, w * 0.55, h * 0.58);
  cairo_line_to(cr, w * 0.62, h * 0.50);
  cairo_line_to(cr, w * 0.72, h * 0.70);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The radius is taken from the height alone, so the sun stays round whatever the proportions.
  cairo_arc(cr, w * 0.64, h * 0.33, h * 0.07, 0, 2 * kPi);
  cairo_fill(cr);
}

// The selection frame behind a thumbnail: a yellow border.
void selectionFrame(cairo_t* cr, int w, int h) {
  setColor(cr, {1.0, 0.82, 0.10, 1});
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  cairo_stroke(cr);
}

}  // namespace

int main(int argc, char** argv) {
  return writePictures(argc, argv, [](const PictureWriter& write) {
    write("placeholder_media_img.png", 220, 332, [](cairo_t* cr) { placeholder(cr, 220, 332); });
    write("placeholder_media_releted.png", 151, 96, [](cairo_t* cr) { placeholder(cr, 151, 96); });
    write("mp_intro_star_grey.png", 20, 20, [](cairo_t* cr) { starPicture(cr, 20, 0); });
    write("mp_intro_star_half.png", 20, 20, [](cairo_t* cr) { starPicture(cr, 20, 1); });
    write("mp_intro_star_red.png", 20, 20, [](cairo_t* cr) { starPicture(cr, 20, 2); });
    write("mp_cmt_star_grey.png", 10, 10, [](cairo_t* cr) { starPicture(cr, 10, 0); });
    write("mp_cmt_star_half.png", 10, 10, [](cairo_t* cr) { starPicture(cr, 10, 1); });
    write("mp_cmt_star_red.png", 10, 10, [](cairo_t* cr) { starPicture(cr, 10, 2); });
    write("mp_intro_cmtNum_icon.png", 15, 15, chatIcon);
    write("mp_intro_watchNum_icon.png", 20, 12, eyeIcon);
    // The lambdas below capture these colours by reference, so they must run before this function
    // returns.
    const Rgba orange{0.95, 0.45, 0.20, 1}, blue{0.25, 0.55, 0.85, 1}, grey{0.62, 0.62, 0.62, 1};
    write("mp_intro_play.png", 112, 45, [&](cairo_t* cr) { actionButton(cr, 112, 45, orange, 0, false); });
    write("mp_intro_play_press.png", 112, 45, [&](cairo_t* cr) { actionButton(cr, 112, 45, orange, 0, true); });
    write("mp_intro_download.png", 112, 45, [&](cairo_t* cr) { actionButton(cr, 112, 45, blue, 1, false); });
    write("mp_intro_download_press.png", 112, 45, [&](cairo_t* cr) { actionButton(cr, 112, 45, blue, 1, true); });
    write("mp_intro_downloaded.png", 112, 45, [&](cairo_t* cr) { actionButton(cr, 112, 45, grey, 2, false); });
    write("mp_intro_downloaded_press.png", 112, 45, [&](cairo_t* cr) { actionButton(cr, 112, 45, grey, 2, true); });
    write("mp_stage_btn_press.png", 40, 40, [](cairo_t* cr) { pressedVeil(cr, 40, 40); });
    write("mp_related_item_press.png", 40, 40, [](cairo_t* cr) { pressedVeil(cr, 40, 40); });
    write("mp_cmt_morebtn_press.png", 40, 40, [](cairo_t* cr) { pressedVeil(cr, 40, 40); });
    write("player_navbar_bg.png", 20, 46, [](cairo_t* cr) { darkBar(cr, 20, 46); });
    write("player_back.png", 80, 46, [](cairo_t* cr) { whiteBackButton(cr, false); });
    write("player_back_press.png", 80, 46, [](cairo_t* cr) { whiteBackButton(cr, true); });
    write("down.png", 80, 46, [](cairo_t* cr) { saveButton(cr, 0); });
    write("down-press.png", 80, 46, [](cairo_t* cr) { saveButton(cr, 1); });
    write("down-invalided.png", 80, 46, [](cairo_t* cr) { saveButton(cr, 2); });
    write("seeSixPhotoDefaultImage.png", 153, 100, [](cairo_t* cr) { thumbnailPlaceholder(cr, 153, 100); });
    write("seeSixPhotoSelectedImage.png", 155, 102, [](cairo_t* cr) { selectionFrame(cr, 155, 102); });
    // A single row in one colour, so it can be stretched sideways without a visible change.
    write("mp_splitline.png", 8, 1, [](cairo_t* cr) {
      setColor(cr, {0.85, 0.85, 0.85, 1});
      cairo_paint(cr);
    });
    write("mp_cmt_person_icon.png", 51, 50, personIcon);
    write("mp_net_nook.png", 233, 145, noNetwork);
    write("selectViewTitleBk.png", 20, 50, [](cairo_t* cr) { tabBackground(cr, 20, 50, false); });
    write("selectViewTitleBk-press.png", 20, 50, [](cairo_t* cr) { tabBackground(cr, 20, 50, true); });
    write("episode_listing_pressed.png", 327, 9, [](cairo_t* cr) { tabIndicator(cr, 327, 9); });
    write("sel_item.png", 83, 43, [](cairo_t* cr) { episodeTile(cr, 83, 43, 0); });
    write("sel_item_press.png", 83, 43, [](cairo_t* cr) { episodeTile(cr, 83, 43, 1); });
    write("sel_item_downed.png", 83, 43, [](cairo_t* cr) { episodeTile(cr, 83, 43, 2); });
    write("sel_variety.png", 311, 57, [](cairo_t* cr) { episodeTile(cr, 311, 57, 0); });
    write("sel_variety_press.png", 311, 57, [](cairo_t* cr) { episodeTile(cr, 311, 57, 1); });
    write("placeholder_play_history.png", 76, 107, [](cairo_t* cr) { placeholder(cr, 76, 107); });
    write("historywatch_triangle.png", 8, 15, [](cairo_t* cr) {
      setColor(cr, {0.95, 0.45, 0.20, 1});
      cairo_move_to(cr, 1, 2);
      cairo_line_to(cr, 7, 7.5);
      cairo_line_to(cr, 1, 13);
      cairo_close_path(cr);
      cairo_fill(cr);
    });
    // The history page's buttons reuse the episode tile in its normal and pressed looks.
    write("historywatchbtn.png", 92, 44, [](cairo_t* cr) { episodeTile(cr, 92, 44, 0); });
    write("historywatchbtn-press.png", 92, 44, [](cairo_t* cr) { episodeTile(cr, 92, 44, 1); });
    const Rgba slate{0.38, 0.42, 0.48, 1};
    write("nb_edit_bg.png", 80, 46, [&](cairo_t* cr) { actionButton(cr, 80, 46, slate, 3, false); });
    write("nb_edit_bg_press.png", 80, 46, [&](cairo_t* cr) { actionButton(cr, 80, 46, slate, 3, true); });
    write("advtWebBackImage.png", 25, 46, [](cairo_t* cr) {
      cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, 46);
      cairo_pattern_add_color_stop_rgba(shade, 0, 0.98, 0.98, 0.98, 1);
      cairo_pattern_add_color_stop_rgba(shade, 1, 0.88, 0.88, 0.88, 1);
      cairo_set_source(cr, shade);
      cairo_paint(cr);
      cairo_pattern_destroy(shade);
    });
    // The strokes cross at 31, 23, the middle of a picture 62 wide and about 45 high. The pressed
    // mark differs only in being darker, so the two pictures can be swapped without a jump.
    auto closeMark = [](cairo_t* cr, bool pressed) {
      setColor(cr, pressed ? Rgba{0.25, 0.25, 0.25, 1} : Rgba{0.45, 0.45, 0.45, 1});
      cairo_set_line_width(cr, 3);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_move_to(cr, 22, 14);
      cairo_line_to(cr, 40, 32);
      cairo_move_to(cr, 40, 14);
      cairo_line_to(cr, 22, 32);
      cairo_stroke(cr);
    };
    write("shutdownbtn.png", 62, 45, [&](cairo_t* cr) { closeMark(cr, false); });
    write("shutdownbtn-press.png", 62, 45, [&](cairo_t* cr) { closeMark(cr, true); });
  });
}
