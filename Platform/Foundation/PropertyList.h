// XML property lists (the preference file and counters) mapped onto Json:
// dict → object, array → array, string → string, integer → integer,
// real → float, true/false → boolean, data → Json binary, date → an object
// {"$date": "yyyy-MM-ddTHH:mm:ssZ"} (see dateValue()).
#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/JsonValue.h"

namespace kes {

class PropertyList {
 public:
  static std::optional<Json> fromXml(const std::string& text);   // nullopt when malformed
  static std::string toXml(const Json& value);
  static std::optional<Json> read(const std::string& path);      // missing or cut-off → nullopt
  static bool write(const std::string& path, const Json& value); // atomically

  static Json dateValue(WallTime t);
  static std::optional<WallTime> asDate(const Json& value);
};

}  // namespace kes
