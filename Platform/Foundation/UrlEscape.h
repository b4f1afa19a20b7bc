// Percent-escaping in UTF-8. escapeComponent() escapes everything but the
// unreserved characters (so "&", "=", "?", "/" and "+" are escaped);
// escapeUrl() leaves a whole address's reserved characters alone.
#pragma once

#include <string>

namespace kes {

class UrlEscape {
 public:
  static std::string escapeComponent(const std::string& text);
  static std::string escapeUrl(const std::string& text);
  static std::string unescape(const std::string& text);   // "+" stays "+"
};

}  // namespace kes
