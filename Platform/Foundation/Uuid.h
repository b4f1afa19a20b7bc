// Random (version 4) UUIDs in the standard upper-case text form.
#pragma once

#include <string>

namespace kes {

class Uuid {
 public:
  static std::string generate();
};

}  // namespace kes
