// One step of the scripted user journey: the client's script commands that
// make it (what the user does), and the checks of what the user then sees
// on the screen the step ends on (its screenshot) and what the client asked
// the fixture service for. A step's picture is taken right after its
// commands; its checks run once the launch has ended.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Foundation/JsonValue.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Rect.h"

namespace journey {

// What a step's checks look at.
class StepView {
 public:
  StepView(const kes::Image& screen, const kes::Json& requests, const kes::Json& newRequests)
      : screen_(screen), requests_(requests), newRequests_(newRequests) {}

  const kes::Image& screen() const { return screen_; }
  // Every request of the launch so far, in the order the service took them.
  const kes::Json& requests() const { return requests_; }
  // Those of them that came after the previous step's picture.
  const kes::Json& newRequests() const { return newRequests_; }

  // The mean colour of a region of the screenshot (0..1 channels).
  kes::Color meanColour(const kes::Rect& region) const;
  // How much the region's pixels vary (mean absolute difference from their
  // mean, 0..1): near 0 for a plain area, larger where text or a picture is.
  double detail(const kes::Rect& region) const;
  // Which of the texts the region shows: each is drawn in the font and colour
  // on the region's commonest colour, its ink placed where the region's ink
  // begins (give or take two pixels), and the closest wins. The index, or -1 when the region shows no
  // ink (or there are no texts).
  int closestText(const kes::Rect& region, const std::vector<std::string>& texts, const kes::Font& font,
                  const kes::Color& colour) const;
  // The requests to the path (whatever the query).
  std::vector<kes::Json> requestsTo(const std::string& path) const;
  // Whether one of them carries the query pair.
  bool askedFor(const std::string& path, const std::string& key, const std::string& value) const;

 private:
  const kes::Image& screen_;
  const kes::Json& requests_;
  const kes::Json& newRequests_;
};

struct JourneyStep {
  std::string name;      // names the failure and the screenshot
  std::string commands;  // script lines, each ending in "\n"
  std::function<void(const StepView&)> check = [](const StepView&) {};
};

// The value of a query pair of a logged request; "" when absent.
std::string queryValue(const kes::Json& request, const std::string& key);

// The paths of the logged requests that begin with the prefix, in order.
std::vector<std::string> pathsUnder(const kes::Json& requests, const std::string& prefix);

}  // namespace journey
