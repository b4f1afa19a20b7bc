/*
 * Gives step checks their measurements of a screenshot and their searches of the request log. Mean
 * colour and detail walk a region's pixels directly. Text is recognised without reading it:
 * closestText draws each candidate on the screenshot's own ground colour, lines the two up by the
 * corner of their ink and keeps the candidate with the smallest pixel difference. The request
 * helpers build on each other, from path to query value.
 */
#include "tests/journey/JourneyStep.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "Platform/Graphics/Canvas.h"

namespace journey {

namespace {

// Calls visit(colour) for every pixel of the region that lies on the screen.
template <typename Visit>
int eachPixel(const kes::Image& image, const kes::Rect& region, Visit visit) {
  // Cuts the region to the screen, with right and bottom edges exclusive: x 440 and width 150
  // cover columns 440 to 589. A region wholly outside visits nothing and returns 0, which callers
  // must handle before dividing.
  const int x0 = std::max(0, static_cast<int>(region.x()));
  const int y0 = std::max(0, static_cast<int>(region.y()));
  const int x1 = std::min(image.pixelWidth(), static_cast<int>(region.x() + region.width()));
  const int y1 = std::min(image.pixelHeight(), static_cast<int>(region.y() + region.height()));
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++count) visit(image.pixelAt(x, y));
  return count;
}

double difference(const kes::Color& a, const kes::Color& b) {
  // Mean of the three channel differences, alpha left out: white against a 0.6 grey gives 0.4.
  return (std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue)) / 3;
}

// The pixels of a region of a picture, row by row.
struct Pixels {
  int width = 0, height = 0;
  std::vector<kes::Color> colours;
  const kes::Color& at(int x, int y) const { return colours[static_cast<size_t>(y * width + x)]; }
};

Pixels pixelsOf(const kes::Image& image, int x0, int y0, int width, int height) {
  Pixels p{width, height, {}};
  p.colours.reserve(static_cast<size_t>(width * height));
  for (int y = y0; y < y0 + height; ++y)
    for (int x = x0; x < x0 + width; ++x) p.colours.push_back(image.pixelAt(x, y));
  return p;
}

// Counts colours in steps of 1/255 and takes the most frequent; on a tie the smallest red, green,
// blue triple wins, as the map is sorted. Needs at least one pixel, since the maximum is
// dereferenced.
kes::Color commonestColour(const Pixels& pixels) {
  std::map<std::tuple<int, int, int>, int> counts;
  for (const auto& c : pixels.colours)
    ++counts[{static_cast<int>(c.red * 255), static_cast<int>(c.green * 255), static_cast<int>(c.blue * 255)}];
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  const auto [r, g, b] = most->first;
  return kes::Color::rgb255(r, g, b);
}

// The top left corner of what lies nearer the ink's colour than the ground's.
std::optional<std::pair<int, int>> inkCorner(const Pixels& pixels, const kes::Color& ground, const kes::Color& ink) {
  // Only the distance from the ground is measured. For a white ground and 0.6 grey ink half is
  // 0.2, so a faint edge pixel of 0.9 is ignored and one of 0.7 counts. Left and top are found
  // separately, so the corner itself may hold no ink.
  const double half = difference(ground, ink) / 2;
  int left = pixels.width, top = pixels.height;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x)
      if (difference(pixels.at(x, y), ground) > half) {
        left = std::min(left, x);
        top = std::min(top, y);
      }
  if (left == pixels.width) return std::nullopt;
  return std::pair{left, top};
}

// How far the shown pixels lie from the drawn ones moved by (dx, dy); drawn
// pixels off its edge count as ground.
double distance(const Pixels& shown, const Pixels& drawn, int dx, int dy, const kes::Color& ground) {
  // The sum is not averaged; scores compare fairly because each candidate is measured over the
  // same shown pixels.
  double sum = 0;
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) {
      const int u = x + dx, v = y + dy;
      const bool inside = u >= 0 && v >= 0 && u < drawn.width && v < drawn.height;
      sum += difference(shown.at(x, y), inside ? drawn.at(u, v) : ground);
    }
  return sum;
}

}  // namespace

// Returns the index of the nearest text, the earlier one on a tie, or -1 when no ink is found.
// Some candidate wins even if none really matches, so a check has to list the likely wrong texts
// beside the right one.
int StepView::closestText(const kes::Rect& region, const std::vector<std::string>& texts, const kes::Font& font,
                          const kes::Color& colour) const {
  const int width = static_cast<int>(region.width()), height = static_cast<int>(region.height());
  const Pixels shown = pixelsOf(screen_, static_cast<int>(region.x()), static_cast<int>(region.y()), width, height);
  const kes::Color ground = commonestColour(shown);
  const auto shownInk = inkCorner(shown, ground, colour);
  if (!shownInk) return -1;
  constexpr int kMargin = 4, kSlack = 2;   // the drawn text's place, and how far around it to look
  int best = -1;
  double bestScore = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    kes::Image image = kes::Image::blank(width + 2 * kMargin, height + 2 * kMargin, ground);
    {
      kes::Canvas canvas(image);
      canvas.drawTextAtPoint(texts[i], {kMargin, kMargin}, font, colour);
    }
    const Pixels drawn = pixelsOf(image, 0, 0, image.pixelWidth(), image.pixelHeight());
    const auto drawnInk = inkCorner(drawn, ground, colour);
    if (!drawnInk) continue;
    // Shown ink at (2, 5) and drawn ink at (5, 8) give (3, 3), which lays one corner on the other.
    // The loops then try 25 places around it, as soft glyph edges can shift a corner.
    const int dx = drawnInk->first - shownInk->first, dy = drawnInk->second - shownInk->second;
    for (int oy = -kSlack; oy <= kSlack; ++oy)
      for (int ox = -kSlack; ox <= kSlack; ++ox) {
        const double score = distance(shown, drawn, dx + ox, dy + oy, ground);
        if (best < 0 || score < bestScore) {
          best = static_cast<int>(i);
          bestScore = score;
        }
      }
  }
  return best;
}

kes::Color StepView::meanColour(const kes::Rect& region) const {
  double r = 0, g = 0, b = 0;
  const int n = eachPixel(screen_, region, [&](const kes::Color& c) {
    r += c.red;
    g += c.green;
    b += c.blue;
  });
  if (n == 0) return kes::Color::clearColor();
  return {r / n, g / n, b / n, 1};
}

// Mean distance of the pixels from their own average: 0 for a flat area, 0.5 for half black and
// half white. An area off the screen also gives 0 and so looks flat.
double StepView::detail(const kes::Rect& region) const {
  const kes::Color mean = meanColour(region);
  double sum = 0;
  const int n = eachPixel(screen_, region, [&](const kes::Color& c) {
    sum += (std::abs(c.red - mean.red) + std::abs(c.green - mean.green) + std::abs(c.blue - mean.blue)) / 3;
  });
  return n == 0 ? 0 : sum / n;
}

std::vector<kes::Json> StepView::requestsTo(const std::string& path) const {
  std::vector<kes::Json> found;
  for (const auto& request : requests_)
    if (request["path"] == path) found.push_back(request);
  return found;
}

// A missing key reads as "", so asking for an empty value also matches a request without the key.
bool StepView::askedFor(const std::string& path, const std::string& key, const std::string& value) const {
  const auto found = requestsTo(path);
  return std::any_of(found.begin(), found.end(), [&](const kes::Json& r) { return queryValue(r, key) == value; });
}

std::string queryValue(const kes::Json& request, const std::string& key) {
  // The query is a list of key and value pairs; when a key comes twice, the first one counts.
  for (const auto& pair : request["query"])
    if (pair[0] == key) return pair[1].get<std::string>();
  return "";
}

std::vector<std::string> pathsUnder(const kes::Json& requests, const std::string& prefix) {
  std::vector<std::string> paths;
  for (const auto& request : requests) {
    std::string path = request["path"].get<std::string>();
    if (path.starts_with(prefix)) paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace journey
