// What our web view takes from an HTML page: its title, the readable content
// as a flat list of blocks (headings, paragraphs, list items, links and
// pictures, addresses made absolute against the page's), and the alert and
// confirmation dialogs its inline scripts ask for with a literal text. There
// is no script engine: other script does nothing. Pages come from outside, so
// the reader is bounded (kMaxBytes of page, kMaxBlocks blocks) and tolerant:
// broken markup still gives the text around it. Plain values; any thread.
#pragma once

#include <string>
#include <vector>

namespace kes {

struct HtmlBlock {
  enum class Kind { Heading1, Heading2, Heading3, Paragraph, ListItem, Link, Image };
  Kind kind = Kind::Paragraph;
  std::string text;      // the words, entities decoded, spaces collapsed; a picture's alt text
  std::string address;   // a link's target or a picture's source, absolute
};

struct HtmlScriptDialog {
  bool confirm = false;   // confirm(...) rather than alert(...)
  std::string message;
};

class HtmlDocument {
 public:
  static constexpr size_t kMaxBytes = 2 * 1024 * 1024;
  static constexpr size_t kMaxBlocks = 5000;

  static HtmlDocument parse(const std::string& html, const std::string& pageAddress);
  // A reference of the page made absolute: "http://…", "//host/…", "/path", "name".
  static std::string resolve(const std::string& pageAddress, const std::string& reference);

  std::string title;
  std::vector<HtmlBlock> blocks;
  std::vector<HtmlScriptDialog> dialogs;
};

}  // namespace kes
