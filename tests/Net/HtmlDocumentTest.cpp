// The page reader of the web view: title, readable blocks, absolute
// addresses, script dialogs, and pages that are broken or too large.
#include "Platform/Net/HtmlDocument.h"

#include <gtest/gtest.h>

namespace {

using kes::HtmlBlock;
using kes::HtmlDocument;
using Kind = HtmlBlock::Kind;

// Tags inside the title stay as text, while inline tags in a block are dropped and runs of white
// space shrink to one space. The commented paragraph and the picture without a source give no
// block, a link without text shows its address, and the unclosed last paragraph still counts.
TEST(HtmlDocument, ReadsTitleBlocksLinksPicturesAndDialogs) {
  const auto doc = HtmlDocument::parse(
      "<html><head><TITLE> Summer &amp; <i>x</i> </TITLE><style>p { color: red }</style>"
      "<script>alert(\"hi \\\"you\\\"\"); if (confirm('go?')) {} var x = myalert('no');</script></head>"
      "<body><h1>Top</h1><p>One  <b>bold</b>\n word &#x4e2d;&#25991;</p><!-- <p>hidden</p> -->"
      "<ul><li>first</li><li>second</li></ul><a href=\"next.html?a=1\">Next <b>page</b></a>"
      "<img src='/pic/a.jpg' alt=\"A poster\"><img alt=\"no source\"><a href=\"http://other.example/x\"></a>"
      "<p>tail",
      "http://127.0.0.1:8080/pages/advert.html?from=ad");
  EXPECT_EQ(doc.title, "Summer & <i>x</i>");
  struct Want { Kind kind; const char* text; const char* address; };
  const Want want[] = {
      {Kind::Heading1, "Top", ""},
      {Kind::Paragraph, "One bold word 中文", ""},
      {Kind::ListItem, "first", ""},
      {Kind::ListItem, "second", ""},
      {Kind::Link, "Next page", "http://127.0.0.1:8080/pages/next.html?a=1"},
      {Kind::Image, "A poster", "http://127.0.0.1:8080/pic/a.jpg"},
      {Kind::Link, "http://other.example/x", "http://other.example/x"},
      {Kind::Paragraph, "tail", ""},
  };
  ASSERT_EQ(doc.blocks.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(doc.blocks[i].kind, want[i].kind) << i;
    EXPECT_EQ(doc.blocks[i].text, want[i].text) << i;
    EXPECT_EQ(doc.blocks[i].address, want[i].address) << i;
  }
  // Calls are picked out of the script in order, even inside an if condition, with escaped quotes
  // resolved; myalert only ends in the name and is not taken.
  ASSERT_EQ(doc.dialogs.size(), 2u);
  EXPECT_FALSE(doc.dialogs[0].confirm);
  EXPECT_EQ(doc.dialogs[0].message, "hi \"you\"");
  EXPECT_TRUE(doc.dialogs[1].confirm);
  EXPECT_EQ(doc.dialogs[1].message, "go?");
}

// For a plain name the page loses its query, fragment and last path segment: /a/b.html?q=1#f with
// c.html gives /a/c.html. One leading slash keeps scheme, host and port, two keep only the scheme,
// a bare query keeps the path, and a reference with its own scheme comes back unchanged.
TEST(HtmlDocument, ResolvesReferencesAgainstThePage) {
  struct Case { const char* page; const char* ref; const char* want; };
  const Case cases[] = {
      {"http://h:1/a/b.html", "c.html", "http://h:1/a/c.html"},
      {"http://h:1/a/b.html?q=1#f", "c.html", "http://h:1/a/c.html"},
      {"http://h:1/a/b.html", "/c", "http://h:1/c"},
      {"http://h:1/a/b.html", "//cdn/x.png", "http://cdn/x.png"},
      {"https://h", "x", "https://h/x"},
      {"http://h/a/b", "?p=2", "http://h/a/b?p=2"},
      {"http://h/a/b", "https://o/p", "https://o/p"},
      {"http://h/a/b", "javascript:void(0)", "javascript:void(0)"},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlDocument::resolve(c.page, c.ref), c.want) << c.page << " + " << c.ref;
}

TEST(HtmlDocument, BrokenAndOversizedPagesStayBounded) {
  struct Case { std::string html; size_t blocks; };
  // Text of an unclosed script or title gives no block. The numeric references name a value beyond
  // Unicode and a surrogate (55296 is 0xD800). The last case puts twice kMaxBlocks characters in
  // one paragraph: the limit counts blocks, not text.
  const Case cases[] = {
      {"<p>open <b", 1},
      {"<script>alert('never closed')", 0},
      {"<title>t", 0},
      {"&#xFFFFFFFF; &#55296; &bogus; &", 1},
      {std::string(HtmlDocument::kMaxBlocks * 2, 'x').insert(0, "<p>"), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlDocument::parse(c.html, "http://h/").blocks.size(), c.blocks) << c.html.substr(0, 30);

  std::string many;
  for (size_t i = 0; i < HtmlDocument::kMaxBlocks + 10; ++i) many += "<p>x</p>";
  EXPECT_EQ(HtmlDocument::parse(many, "http://h/").blocks.size(), HtmlDocument::kMaxBlocks);
  const std::string huge = "<p>" + std::string(HtmlDocument::kMaxBytes, 'y') + "</p><p>after the limit</p>";
  const auto doc = HtmlDocument::parse(huge, "http://h/");
  ASSERT_EQ(doc.blocks.size(), 1u);
  // The input is cut at kMaxBytes with tags included: the opening tag takes 3 bytes, the y run
  // fills the rest, and the second paragraph is lost.
  EXPECT_EQ(doc.blocks[0].text.size(), HtmlDocument::kMaxBytes - 3);
  // 0x110000 is one past the last code point and becomes U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(HtmlDocument::parse("&#x110000;", "http://h/").blocks[0].text, "\xEF\xBF\xBD");
}

}  // namespace
