/*
 * Picks out the event's touches that belong to a given view, keeping their order.
 */
#include "Platform/UIKit/Event.h"

#include "Platform/UIKit/Touch.h"

namespace kes {

TouchSet Event::touchesForView(const View* view) const {
  TouchSet out;
  for (const auto& t : all_)
    if (t->view().get() == view) out.push_back(t);
  return out;
}

}  // namespace kes
