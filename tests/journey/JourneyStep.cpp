#include "tests/journey/JourneyStep.h"

#include <algorithm>
#include <cmath>

namespace journey {

namespace {

// Calls visit(colour) for every pixel of the region that lies on the screen.
template <typename Visit>
int eachPixel(const kes::Image& image, const kes::Rect& region, Visit visit) {
  const int x0 = std::max(0, static_cast<int>(region.x()));
  const int y0 = std::max(0, static_cast<int>(region.y()));
  const int x1 = std::min(image.pixelWidth(), static_cast<int>(region.x() + region.width()));
  const int y1 = std::min(image.pixelHeight(), static_cast<int>(region.y() + region.height()));
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++count) visit(image.pixelAt(x, y));
  return count;
}

}  // namespace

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

bool StepView::askedFor(const std::string& path, const std::string& key, const std::string& value) const {
  const auto found = requestsTo(path);
  return std::any_of(found.begin(), found.end(), [&](const kes::Json& r) { return queryValue(r, key) == value; });
}

std::string queryValue(const kes::Json& request, const std::string& key) {
  for (const auto& pair : request["query"])
    if (pair[0] == key) return pair[1].get<std::string>();
  return "";
}

}  // namespace journey
