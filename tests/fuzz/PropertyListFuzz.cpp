// The XML property-list reader (preferences and counters on disk).
// Property: whatever it reads writes back to text that reads as the same
// value, and writing that again gives the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/Foundation/PropertyList.h"
#include "tests/fuzz/FuzzCheck.h"

using kes::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  auto value = kes::PropertyList::fromXml(text);
  if (!value) return 0;
  const std::string written = kes::PropertyList::toXml(*value);
  auto reread = kes::PropertyList::fromXml(written);
  check(reread.has_value(), "written text reads back");
  check(kes::PropertyList::toXml(*reread) == written, "written text writes the same again");
  return 0;
}
