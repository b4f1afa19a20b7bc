// Our keyed archive: a dictionary of named values (Json) in a small byte
// format with a magic header, a length and a checksum, so that a cut-off or
// foreign file reads as absent instead of as garbage. Used by the reply cache.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Platform/Foundation/CborWriter.h"
#include "Platform/Foundation/JsonValue.h"

namespace kes {

class KeyedArchive {
 public:
  // The deepest nesting a stored archive may have; a deeper one reads as
  // absent. Archived models nest a level or two deeper than the reply they
  // were filled from, so this leaves room above the reply limit.
  static constexpr size_t kMaxNestingDepth = 2 * JsonValue::kMaxNestingDepth;

  using PayloadWriter = std::function<void(CborWriter&)>;

  static std::string encode(const Json& dictionary);
  // The payload written item by item (a model archiving itself), without a
  // Json tree in between; it must write exactly one item.
  static std::string encode(const PayloadWriter& writePayload);
  static std::optional<Json> decode(const std::string& bytes);
  static bool writeFile(const std::string& path, const Json& dictionary);   // atomically
  static bool writeFile(const std::string& path, const PayloadWriter& writePayload);
  static std::optional<Json> readFile(const std::string& path);
};

}  // namespace kes
