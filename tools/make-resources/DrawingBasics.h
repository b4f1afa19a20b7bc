// Drawing basics shared by the picture generators: colours, rounded boxes,
// round-capped strokes, the back chevron and writing the drawn pictures out.
#pragma once

#include <cairo.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgba {
  double r, g, b, a;
};

inline void setColor(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

inline void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -kPi / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kPi / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, kPi / 2, kPi);
  cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// A rounded box filled and outlined with a one-point line.
inline void outlinedBox(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba fill, Rgba line) {
  roundedRect(cr, x, y, w, h, radius);
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  setColor(cr, line);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

struct Point {
  double x, y;
};

// A line through the points, round at its ends and corners.
inline void roundStroke(cairo_t* cr, Rgba color, double width, std::initializer_list<Point> points) {
  setColor(cr, color);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  bool first = true;
  for (const Point& p : points) {
    if (first) cairo_move_to(cr, p.x, p.y); else cairo_line_to(cr, p.x, p.y);
    first = false;
  }
  cairo_stroke(cr);
}

// The back button of a top bar in 80 x 46: a chevron, orange when pressed on a veil.
inline void backChevron(cairo_t* cr, bool pressed, Rgba veil, Rgba ink) {
  if (pressed) {
    roundedRect(cr, 6, 6, 68, 34, 6);
    setColor(cr, veil);
    cairo_fill(cr);
  }
  roundStroke(cr, pressed ? Rgba{0.93, 0.45, 0.13, 1} : ink, 4, {{34, 12}, {23, 23}, {34, 34}});
}

// Draws one picture and writes it as FOLDER/NAME, saying so on standard output.
inline bool writePicture(const std::string& folder, const std::string& name, int width, int height,
                         const std::function<void(cairo_t*)>& draw) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  draw(cr);
  cairo_destroy(cr);
  const std::string path = folder + "/" + name;
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  std::printf("%s %s (%d x %d)\n", ok ? "wrote" : "FAILED", path.c_str(), width, height);
  return ok;
}

using DrawPicture = std::function<void(cairo_t*)>;
using PictureWriter = std::function<void(const char* name, int width, int height, const DrawPicture& draw)>;

// The whole main of a generator: takes the folder from the one argument, hands
// writeAll a writer into it and fails when any picture could not be written.
inline int writePictures(int argc, char** argv, const std::function<void(const PictureWriter&)>& writeAll) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s RESOURCE_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = true;
  writeAll([&](const char* name, int width, int height, const DrawPicture& draw) {
    ok = writePicture(folder, name, width, height, draw) && ok;
  });
  return ok ? 0 : 1;
}

}  // namespace
