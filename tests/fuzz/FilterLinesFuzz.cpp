// The saved filter combinations file: its lines and their items. Properties:
// items read from any line write a line that reads back as the same items;
// a written line holds no line break; any text escapes and unescapes to
// itself; items made of arbitrary keys and titles survive a write and a read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/UI/MainView/Filter/CommonSearchItemFormat.h"
#include "tests/fuzz/FuzzCheck.h"

using Format = CommonSearchItemFormat;
using kes::fuzz::check;

namespace {

void checkItemsRoundTrip(const Format::FilterItems& items) {
  const std::string line = Format::lineOfItems(items);
  check(line.find('\n') == std::string::npos, "a written line holds no line break");
  if (items.empty()) return;
  check(Format::pasteFilterItemsArrray(line) == items, "a written line reads back as its items");
}

// Four pieces of the input, split at NUL bytes, as one item's fields.
KesFilterItemInfomation itemOfPieces(const std::string& text) {
  std::vector<std::string> pieces(4);
  size_t at = 0;
  for (size_t i = 0; i < 4; ++i) {
    size_t end = text.find('\0', at);
    pieces[i] = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return {pieces[0], pieces[1], pieces[2], pieces[3]};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  for (const auto& line : Format::spiltReadStreamToLineArray(text)) {
    check(!line.empty() && line.find('\n') == std::string::npos, "a line is one non-empty line");
    auto items = Format::pasteFilterItemsArrray(line);
    checkItemsRoundTrip(items);
  }
  check(Format::unescape(Format::escape(text)) == text, "escaping is undone by unescaping");
  const KesFilterItemInfomation item = itemOfPieces(text);
  checkItemsRoundTrip({item});
  checkItemsRoundTrip({item, item});
  return 0;
}
