// Draws the package pictures of the shared screen parts (prompt panel, page
// controls, empty-state views, top bar) and the launch picture into a
// folder. All artwork is drawn here from shapes and our own wordmark; run
// it once through tools/make-resources/make-resources and commit the PNGs.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "DrawingBasics.h"

namespace {


// A rounded box with a small pointer under its middle: the shape of the page
// indicator and of the page bubble.
void tagShape(cairo_t* cr, double x, double y, double w, double h, double radius, double pointer) {
  // The outline runs clockwise from the top right corner, and the pointer breaks into the bottom
  // edge between the two lower corners. It hangs below the box, so the shape is h + pointer high:
  // the page hint's 40 + 7 from y 1 ends at 48, which with its border of 2 still fits a picture 50
  // high. Nothing is painted here; the path is left for the caller to fill or stroke.
  const double mid = x + w / 2;
  // Without a fresh sub-path, cairo_arc would join an old current point to the first corner with a
  // line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -kPi / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kPi / 2);
  cairo_line_to(cr, mid + pointer, y + h);
  cairo_line_to(cr, mid, y + h + pointer);
  cairo_line_to(cr, mid - pointer, y + h);
  cairo_arc(cr, x + radius, y + h - radius, radius, kPi / 2, kPi);
  cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// Pango places a layout by its top left corner, so half the measured size is taken off the centre:
// a text of 12 x 18 centred at 12.5, 12.5 starts at 6.5, 3.5. The measured height is that of the
// whole text line, so a glyph's ink may sit slightly off the middle.
void centredText(cairo_t* cr, const std::string& text, const char* font, double cx, double cy, Rgba color) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* description = pango_font_description_from_string(font);
  pango_layout_set_font_description(layout, description);
  pango_layout_set_text(layout, text.c_str(), -1);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  setColor(cr, color);
  cairo_move_to(cr, cx - w / 2.0, cy - h / 2.0);
  pango_cairo_show_layout(cr, layout);
  // The layout keeps its own copy of the description. Both objects belong to this function, and
  // the layout, being a GObject, is released by dropping its reference.
  pango_font_description_free(description);
  g_object_unref(layout);
}

// --- The prompt panel and its pictures (white on the dark panel) ---

void promptBackground(cairo_t* cr) {
  // The inset of half a pixel leaves equal room for the rim on both sides: 0.5 + 40 + 0.5 gives
  // the picture's 41. The corners take 10 at each end, which leaves a straight run of 20 between
  // them.
  outlinedBox(cr, 0.5, 0.5, 40, 40, 10, {0.08, 0.09, 0.11, 0.82}, {1, 1, 1, 0.18});
}

// With y pointing down, the angles from -135 to -45 degrees face upwards. The widest arc reaches
// 32 plus half the pen of 5 above cy, so with cy at 48 it tops out at y 13.5. The line width and
// the round cap stay set on the context after the return.
void wifiArcs(cairo_t* cr, double cx, double cy, Rgba color) {
  setColor(cr, color);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double radius : {12.0, 22.0, 32.0}) {
    cairo_arc(cr, cx, cy, radius, -kPi * 0.75, -kPi * 0.25);
    cairo_stroke(cr);
  }
  // The stroke in the loop has emptied the path, so the dot starts alone and no line ties it to
  // the last arc.
  cairo_arc(cr, cx, cy, 4, 0, 2 * kPi);
  cairo_fill(cr);
}

void wifiPicture(cairo_t* cr) { wifiArcs(cr, 32, 48, {1, 1, 1, 0.95}); }

// The arcs are fainter than in wifiPicture, so that the opaque red disc painted over them stands
// out.
void networkUnavailablePicture(cairo_t* cr) {
  wifiArcs(cr, 32, 48, {1, 1, 1, 0.55});
  // A cross over the lower right: no connection.
  cairo_arc(cr, 48, 46, 11, 0, 2 * kPi);
  setColor(cr, {0.86, 0.24, 0.2, 1});
  cairo_fill(cr);
  setColor(cr, {1, 1, 1, 1});
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 43.5, 41.5);
  cairo_line_to(cr, 52.5, 50.5);
  // Moving without stroking starts a second sub-path, so one stroke call draws both bars. They
  // cross at 48, 46, the disc's centre, and reach 4.5 from it along x and y, which keeps them
  // inside its radius of 11.
  cairo_move_to(cr, 52.5, 41.5);
  cairo_line_to(cr, 43.5, 50.5);
  cairo_stroke(cr);
}

// The ring's outer edge lies at 27 + 2 = 29 from the centre, 3 pixels short of the picture's edge.
// Round caps and joins are set only after the ring, since a closed circle shows neither.
void succeedPicture(cairo_t* cr) {
  setColor(cr, {1, 1, 1, 0.95});
  cairo_set_line_width(cr, 4);
  cairo_arc(cr, 32, 32, 27, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 19, 33);
  cairo_line_to(cr, 28, 42);
  cairo_line_to(cr, 45, 23);
  cairo_stroke(cr);
}

// --- The ruler page control ---

constexpr Rgba kRuler{0.36, 0.37, 0.4, 1};
// Shared by the unpressed indicator and the border of the page hint. Other drawings here spell out
// the same three numbers themselves, so a change of this constant does not recolour them.
constexpr Rgba kIndicator{0.93, 0.45, 0.13, 1};

// Whole-pixel rectangles keep the thin lines sharp. The baseline fills the full 15 columns and a
// tick stands at column 0 but none at the right end, so units laid side by side join up and the
// next one supplies the closing tick.
void rulerUnit(cairo_t* cr) {
  setColor(cr, kRuler);
  cairo_rectangle(cr, 0, 5, 15, 2);   // the baseline
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, 1, 7);    // the tick that opens the unit
  cairo_fill(cr);
  cairo_rectangle(cr, 7, 3, 1, 2);    // a half tick
  cairo_fill(cr);
}

// The canvas is as large as that of a unit, but the drawing ends at x 7 and the remaining columns
// stay transparent.
void rulerTail(cairo_t* cr) {
  setColor(cr, kRuler);
  cairo_rectangle(cr, 0, 0, 1, 7);    // the closing tick
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 5, 6, 2);
  cairo_fill(cr);
  // A half disc of radius 1 rounds off the baseline. Filling closes the open arc along its chord,
  // which lies on the end of the rectangle at x 6.
  cairo_arc(cr, 6, 6, 1, -kPi / 2, kPi / 2);
  cairo_fill(cr);
}

// An indicator for numbers of a given label width, centred in 54 x 36: a
// tag over the ruler with the number at y 8..23 and a notch on the ticks.
void indicatorPicture(cairo_t* cr, double labelWidth, bool pressed) {
  // A margin of 7 goes on each side of the label. A label of 16 gives a box 30 wide at x 12, and
  // one of 34 gives 48 at x 3; a label over 40 would push the box out of the picture.
  const double width = labelWidth + 14;
  const double x = (54 - width) / 2;
  Rgba face = kIndicator;
  if (pressed) face = {0.75, 0.33, 0.06, 1};
  outlinedBox(cr, x, 5, width, 21, 6, face, {1, 1, 1, 0.35});
}

// The fill keeps the path so that the border follows the same outline. Half of the border's width
// falls outside it, which is why the box starts at 1 and ends at 47 in a picture 48 wide.
void pageHintPicture(cairo_t* cr) {
  tagShape(cr, 1, 1, 46, 40, 9, 7);
  setColor(cr, {0.1, 0.11, 0.14, 0.9});
  cairo_fill_preserve(cr);
  setColor(cr, kIndicator);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// A radius of 3.5 leaves half a pixel around the dot, so its smoothed edge is not cut off.
void dotPicture(cairo_t* cr) {
  cairo_arc(cr, 4, 4, 3.5, 0, 2 * kPi);
  setColor(cr, {0.55, 0.56, 0.6, 1});
  cairo_fill(cr);
}

// --- Empty-state pictures (178 x 166, caps 12) ---

void emptyFrame(cairo_t* cr) {
  // A margin of 6 on every side gives 166 x 154 in a picture of 178 x 166. The frame has to be
  // drawn first, because its opaque fill would cover a mark drawn before it.
  roundedRect(cr, 6, 6, 166, 154, 12);
  setColor(cr, {0.94, 0.94, 0.95, 1});
  cairo_fill_preserve(cr);
  setColor(cr, {0.68, 0.68, 0.7, 1});
  cairo_set_line_width(cr, 3);
  // A dash count of 0 switches dashing off, so the border is solid.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_stroke(cr);
}

void noVideoPicture(cairo_t* cr) {
  emptyFrame(cr);
  // A screen with a play mark and a clock hand: nothing watched yet.
  roundedRect(cr, 39, 40, 100, 66, 6);
  setColor(cr, {0.62, 0.62, 0.65, 1});
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // The triangle spans y 56 to 90, centred on the screen's middle at 73. The screen and the two
  // bars below it share the centre line x 89, half the picture's width.
  cairo_move_to(cr, 79, 56);
  cairo_line_to(cr, 104, 73);
  cairo_line_to(cr, 79, 90);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_rectangle(cr, 69, 112, 40, 5);
  cairo_fill(cr);
  cairo_rectangle(cr, 56, 122, 66, 5);
  cairo_fill(cr);
}

void noDownloadPicture(cairo_t* cr) {
  emptyFrame(cr);
  // A tray with an arrow into it: nothing downloaded yet.
  setColor(cr, {0.62, 0.62, 0.65, 1});
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 89, 36);
  cairo_line_to(cr, 89, 96);
  cairo_stroke(cr);
  // The head's tip lies 2 below the end of the shaft, so the thick round strokes merge into one
  // arrow. The tray's walls begin at y 100, just under that tip.
  cairo_move_to(cr, 66, 74);
  cairo_line_to(cr, 89, 98);
  cairo_line_to(cr, 112, 74);
  cairo_stroke(cr);
  cairo_move_to(cr, 44, 100);
  cairo_line_to(cr, 44, 126);
  cairo_line_to(cr, 134, 126);
  cairo_line_to(cr, 134, 100);
  cairo_stroke(cr);
}

void noResultPicture(cairo_t* cr) {
  emptyFrame(cr);
  // A magnifier over an empty page: the search found nothing.
  setColor(cr, {0.62, 0.62, 0.65, 1});
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_arc(cr, 80, 72, 28, 0, 2 * 3.14159265358979);
  cairo_stroke(cr);
  // The handle starts 20 right of and 20 below the lens centre, about 28.3 away, so it meets the
  // rim of radius 28 at 45 degrees. A change to the lens must move this point too.
  cairo_move_to(cr, 100, 92);
  cairo_line_to(cr, 126, 118);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, 70, 62);
  cairo_line_to(cr, 90, 82);
  cairo_move_to(cr, 90, 62);
  cairo_line_to(cr, 70, 82);
  cairo_stroke(cr);
}

// --- Stand-ins shown while a remote picture loads ---

void filmMark(cairo_t* cr, double cx, double cy, double size, Rgba color) {
  setColor(cr, color);
  roundedRect(cr, cx - size / 2, cy - size * 0.35, size, size * 0.7, size * 0.08);
  cairo_fill(cr);
  setColor(cr, {1, 1, 1, 0.9});
  cairo_move_to(cr, cx - size * 0.12, cy - size * 0.18);
  cairo_line_to(cr, cx + size * 0.2, cy);
  cairo_line_to(cr, cx - size * 0.12, cy + size * 0.18);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void posterPlaceholder(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, 150, 200);
  setColor(cr, {0.86, 0.86, 0.87, 1});
  cairo_fill(cr);
  filmMark(cr, 75, 100, 56, {0.7, 0.7, 0.72, 1});
}

// No ground is painted, so the picture stays transparent around the mark.
void defaultPlaceholderMark(cairo_t* cr) { filmMark(cr, 32, 32, 52, {0.72, 0.72, 0.74, 1}); }

// --- The top bar and its back button ---

void navigationBackground(cairo_t* cr) {
  // The fade changes with y alone, so the columns are alike and it suits a surface of any width.
  // It ends at 49, the height of the pictures that use it.
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 49);
  cairo_pattern_add_color_stop_rgb(fade, 0, 0.98, 0.98, 0.98);
  cairo_pattern_add_color_stop_rgb(fade, 1, 0.88, 0.88, 0.9);
  cairo_set_source(cr, fade);
  cairo_paint(cr);
  cairo_pattern_destroy(fade);
  cairo_rectangle(cr, 0, 47, 25, 2);
  setColor(cr, {0.7, 0.7, 0.72, 1});
  cairo_fill(cr);
}

void backButton(cairo_t* cr, bool pressed) { backChevron(cr, pressed, {0, 0, 0, 0.12}, {0.3, 0.3, 0.32, 1}); }

// --- Item cards of the channel pages ---

// A white card with a soft edge, stretched by 20-point caps; pressed it is tinted.
void cardBackground(cairo_t* cr, bool pressed) {
  // The shadow must come first: it reaches down to y 40 and the face only to 39, so a faint line
  // remains visible under the card. The picture's 41 pixels are two caps of 20 and one column or
  // row to stretch.
  roundedRect(cr, 1, 1, 39, 39, 4);
  setColor(cr, {0, 0, 0, 0.10});
  cairo_fill(cr);
  outlinedBox(cr, 1.5, 1, 38, 38, 4, pressed ? Rgba{0.99, 0.93, 0.86, 1} : Rgba{1, 1, 1, 1},
              pressed ? Rgba{0.93, 0.45, 0.13, 0.9} : Rgba{0.85, 0.85, 0.86, 1});
}

// The grey stand-in a card shows until its picture arrives.
void cardPlaceholder(cairo_t* cr, int w, int h) {
  cairo_rectangle(cr, 0, 0, w, h);
  setColor(cr, {0.88, 0.88, 0.89, 1});
  cairo_fill(cr);
  // Taking the shorter side keeps the mark inside both wide and tall cards: 312 x 125 gives 50,
  // and 124 x 181 gives 49.6.
  const double size = std::min(w, h) * 0.4;
  filmMark(cr, w / 2.0, h / 2.0, size, {0.74, 0.74, 0.76, 1});
}

// A cloud with a slash: no network, no cached page.
void noNetworkPicture(cairo_t* cr) {
  setColor(cr, {0.62, 0.62, 0.65, 1});
  // Cairo links each arc to the one before with a straight line, so the bumps form a single
  // outline. Where the end angle is smaller than the start, it adds a full turn: 1.1 to 0.1 pi
  // sweeps on to 2.1 pi, half a circle.
  cairo_arc(cr, 92, 82, 34, kPi * 0.8, kPi * 1.9);
  cairo_arc(cr, 140, 72, 40, kPi * 1.1, kPi * 0.1);
  cairo_arc(cr, 176, 96, 24, kPi * 1.5, kPi * 0.5);
  cairo_line_to(cr, 70, 120);
  cairo_arc(cr, 70, 100, 20, kPi * 0.5, kPi * 1.3);
  cairo_close_path(cr);
  cairo_fill(cr);
  setColor(cr, {0.86, 0.24, 0.2, 1});
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 70, 30);
  cairo_line_to(cr, 165, 135);
  cairo_stroke(cr);
}

// The top-right menu button: three bars on the title bar's fade.
void menuButton(cairo_t* cr, bool pressed) {
  // The background is opaque and covers the whole picture, so it goes under the veil and the bars.
  navigationBackground(cr);
  if (pressed) {
    roundedRect(cr, 8, 6, 48, 36, 6);
    setColor(cr, {0, 0, 0, 0.12});
    cairo_fill(cr);
  }
  setColor(cr, pressed ? Rgba{0.93, 0.45, 0.13, 1} : Rgba{0.3, 0.3, 0.32, 1});
  // The bars start at y 14, 23 and 32.
  for (int i = 0; i < 3; ++i) {
    roundedRect(cr, 20, 14 + i * 9, 24, 4, 2);
    cairo_fill(cr);
  }
}

// --- The right slide-in menu ---

// A channel or entry icon: a ring with the entry's first character inside,
// grey on the menu, white while the row is selected.
void menuIcon(cairo_t* cr, const std::string& glyph, bool white) {
  const Rgba ink = white ? Rgba{1, 1, 1, 1} : Rgba{0.4, 0.4, 0.42, 1};
  setColor(cr, ink);
  cairo_set_line_width(cr, 2);
  // The ring's outer edge is 11 + 1 = 12 from the centre, half a pixel inside the 25 x 25 picture.
  cairo_arc(cr, 12.5, 12.5, 11, 0, 2 * kPi);
  cairo_stroke(cr);
  centredText(cr, glyph, "Noto Sans CJK SC Bold 12px", 12.5, 12.5, ink);
}

// The cancel button beside the search field: a band the colour of the
// search bar's, darker when pressed.
void searchCancelButton(cairo_t* cr, bool pressed) {
  cairo_rectangle(cr, 0, 0, 82, 64);
  setColor(cr, {0.894, 0.894, 0.894, 1});
  cairo_fill(cr);
  roundedRect(cr, 6, 16, 70, 32, 5);
  setColor(cr, pressed ? Rgba{0.78, 0.78, 0.79, 1} : Rgba{0.95, 0.95, 0.95, 1});
  cairo_fill(cr);
}

// Also used for a picture only 46 high, where the surface cuts off the last three rows.
void menuRowPressed(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, 8, 49);
  setColor(cr, {0.93, 0.45, 0.13, 1});
  cairo_fill(cr);
}

void menuShadow(cairo_t* cr, int w, int h, bool sideways) {
  cairo_pattern_t* fade = sideways ? cairo_pattern_create_linear(0, 0, w, 0) : cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0.25);
  // The downward shadow is darkest at its start, the reverse of the sideways one, so the pattern
  // made above is released and replaced. Without that release it would leak.
  if (!sideways) {
    cairo_pattern_destroy(fade);
    fade = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0.2);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
  }
  cairo_set_source(cr, fade);
  cairo_paint(cr);
  cairo_pattern_destroy(fade);
}

// A cog: the settings button in the menu's bottom-right corner.
void settingButton(cairo_t* cr, bool pressed) {
  const Rgba ink = pressed ? Rgba{0.93, 0.45, 0.13, 1} : Rgba{0.45, 0.45, 0.47, 1};
  setColor(cr, ink);
  // Save and restore keep the turns from adding up, so tooth i stands at i times 45 degrees. The
  // translation comes before the rotation, which makes the teeth turn about 24, 24.
  for (int i = 0; i < 8; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 24, 24);
    cairo_rotate(cr, i * kPi / 4);
    cairo_rectangle(cr, -3, -15, 6, 6);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // The ring covers radii 6.5 to 11.5 and the teeth start at 9, so the two overlap without a gap.
  cairo_set_line_width(cr, 5);
  cairo_arc(cr, 24, 24, 9, 0, 2 * kPi);
  cairo_stroke(cr);
}

// --- The launch picture ---

void emblem(cairo_t* cr, double cx, double cy) {
  // A ring with a swept wing that doubles as a play mark.
  cairo_set_line_width(cr, 6);
  setColor(cr, {0.93, 0.45, 0.13, 1});
  cairo_arc(cr, cx, cy, 58, 0, 2 * kPi);
  cairo_stroke(cr);
  // The lower edge mirrors the upper one about cy. The last curve bows the back edge inwards, from
  // cx - 22 at its ends to cx - 13 halfway.
  cairo_move_to(cr, cx - 22, cy - 34);
  cairo_curve_to(cr, cx + 6, cy - 20, cx + 26, cy - 8, cx + 36, cy);
  cairo_curve_to(cr, cx + 26, cy + 8, cx + 6, cy + 20, cx - 22, cy + 34);
  cairo_curve_to(cr, cx - 10, cy + 12, cx - 10, cy - 12, cx - 22, cy - 34);
  cairo_close_path(cr);
  setColor(cr, {0.97, 0.96, 0.93, 1});
  cairo_fill(cr);
}

void launchPicture(cairo_t* cr) {
  // The outer circle has to reach beyond the corners, which lie 640 from its centre at 512, 384;
  // 720 leaves the fade still running there. The inner circle is set higher, so the light gathers
  // behind the emblem.
  cairo_pattern_t* sky = cairo_pattern_create_radial(512, 330, 40, 512, 384, 720);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.13, 0.16, 0.22);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.03, 0.04, 0.07);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  emblem(cr, 512, 300);
  centredText(cr, "Kestrova Pad", "Noto Sans CJK SC Bold 48px", 512, 430, {0.97, 0.96, 0.93, 1});
  cairo_rectangle(cr, 452, 470, 120, 2);
  setColor(cr, {0.93, 0.45, 0.13, 0.8});
  cairo_fill(cr);
}

#include "SettingPictures.inc"

}  // namespace

int main(int argc, char** argv) {
  return writePictures(argc, argv, [](const PictureWriter& write) {

    // The size given here makes the surface, while most drawing functions hold fixed coordinates
    // to match, so the two must be changed together.
    write("promptBg.png", 41, 41, promptBackground);
    write("NetworkUnavilable.png", 64, 64, networkUnavailablePicture);
    write("wifi.png", 64, 64, wifiPicture);
    write("succeed.png", 64, 64, succeedPicture);

    write("scale_plate_unit.png", 15, 7, rulerUnit);
    write("scale_plate_tail.png", 15, 7, rulerTail);
    // Both file names are written out because their endings differ between _pressed and _press and
    // cannot be derived.
    struct Face {
      const char* normal;
      const char* pressed;
      double labelWidth;
    };
    const Face faces[] = {
        {"indicator_1&2bit.png", "indicator_1&2bit_pressed.png", 16},
        {"indicator_3bit.png", "indicator_3bit_press.png", 22},
        {"indicator_4bit.png", "indicator_4bit_press.png", 28},
        {"indicator_5bit.png", "indicator_5bit_press.png", 34},
    };
    // The drawing functions refer to the local array, so they must run before this function ends.
    for (const Face& face : faces) {
      write(face.normal, 54, 36, [&](cairo_t* cr) { indicatorPicture(cr, face.labelWidth, false); });
      write(face.pressed, 54, 36, [&](cairo_t* cr) { indicatorPicture(cr, face.labelWidth, true); });
    }
    write("page_num_hint.png", 48, 50, pageHintPicture);
    write("unactive.png", 8, 8, dotPicture);

    write("NoVideo_Image.png", 178, 166, noVideoPicture);
    write("NoDownVideo_Image.png", 178, 166, noDownloadPicture);
    write("noresult.png", 178, 166, noResultPicture);
    write("placeholder.png", 150, 200, posterPlaceholder);
    write("placehode_default.png", 64, 64, defaultPlaceholderMark);

    write("nb_bg100.png", 25, 49, navigationBackground);
    write("nb_back.png", 80, 46, [](cairo_t* cr) { backButton(cr, false); });
    write("nb_back_press.png", 80, 46, [](cairo_t* cr) { backButton(cr, true); });

    write("card_bg.png", 41, 41, [](cairo_t* cr) { cardBackground(cr, false); });
    write("card_bg_press.png", 41, 41, [](cairo_t* cr) { cardBackground(cr, true); });
    write("placeholder-selective-big.png", 312, 348, [](cairo_t* cr) { cardPlaceholder(cr, 312, 348); });
    write("placeholder-selective-middel.png", 312, 125, [](cairo_t* cr) { cardPlaceholder(cr, 312, 125); });
    write("placeholder-listpage.png", 182, 113, [](cairo_t* cr) { cardPlaceholder(cr, 182, 113); });
    write("sr_no_net.png", 233, 145, noNetworkPicture);
    write("placeholder-sr.png", 124, 181, [](cairo_t* cr) { cardPlaceholder(cr, 124, 181); });
    write("NavigationCancelbtn.png", 82, 64, [](cairo_t* cr) { searchCancelButton(cr, false); });
    write("NavigationCancelbtn-press.png", 82, 64, [](cairo_t* cr) { searchCancelButton(cr, true); });
    write("search-no-result.png", 178, 166, noResultPicture);
    write("NavigationBarBackgroundNormal.png", 64, 49, [](cairo_t* cr) { menuButton(cr, false); });
    write("NavigationBarBackgroundPressed.png", 64, 49, [](cairo_t* cr) { menuButton(cr, true); });

    struct Icon {
      const char* name;
      const char* glyph;
    };
    const Icon icons[] = {
        {"Navigation_Selection", "精"}, {"Navigation_Movie", "影"},   {"Navigation_Tv", "剧"},
        {"Navigation_Variety", "综"},   {"Navigation_Cartoon", "漫"}, {"Navigation_Entertainments", "娱"},
        {"Navigation_Olympics", "R"},   {"Navigation_Download", "下"}, {"Navigation_History", "史"},
    };
    for (const Icon& icon : icons) {
      // The joined name is a temporary that lives until the call ends, so its pointer is good only
      // during write. Navigation_Movie yields Navigation_Movie.png and Navigation_MovieWhite.png.
      write((std::string(icon.name) + ".png").c_str(), 25, 25, [&](cairo_t* cr) { menuIcon(cr, icon.glyph, false); });
      write((std::string(icon.name) + "White.png").c_str(), 25, 25, [&](cairo_t* cr) { menuIcon(cr, icon.glyph, true); });
    }
    write("NavigationButtonPress.png", 8, 49, menuRowPressed);
    write("filterResetButtonBackImage.png", 8, 46, menuRowPressed);
    write("Navigation_Shadow_image.png", 6, 768, [](cairo_t* cr) { menuShadow(cr, 6, 768, true); });
    write("Navigation_TableView_Shadow.png", 4, 2, [](cairo_t* cr) { menuShadow(cr, 4, 2, false); });
    write("Navigation_Setting.png", 48, 48, [](cairo_t* cr) { settingButton(cr, false); });
    write("Navigation_Setting_press.png", 48, 48, [](cairo_t* cr) { settingButton(cr, true); });

    // The include sits inside the namespace and below the helpers, so the code in it can use them.
    writeSettingPictures(write);
    write("Default-Landscape.png", 1024, 768, launchPicture);
  });
}
