#include "Platform/Net/HtmlDocument.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string_view>

namespace kes {

namespace {

using Kind = HtmlBlock::Kind;

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

void appendUtf8(std::string& out, unsigned long code) {
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Text with its entities decoded; unknown entities stay as written.
std::string decodeEntities(std::string_view text) {
  static const std::map<std::string, const char*> named = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}, {"copy", "©"},
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t semi = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
    if (semi == std::string_view::npos || semi - i > 10) {
      out += text[i];
      continue;
    }
    const std::string name(text.substr(i + 1, semi - i - 1));
    if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string digits = name.substr(hex ? 2 : 1);
      char* end = nullptr;
      const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
      if (digits.empty() || *end) {
        out += text[i];
        continue;
      }
      appendUtf8(out, code);
    } else if (auto it = named.find(name); it != named.end()) {
      out += it->second;
    } else {
      out += text[i];
      continue;
    }
    i = semi;
  }
  return out;
}

std::string collapseSpaces(const std::string& text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    if (isSpace(c)) {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

struct Tag {
  std::string name;   // lower case, without "/"
  bool closing = false;
  std::map<std::string, std::string> attributes;
};

Tag readTag(std::string_view inner) {
  Tag tag;
  size_t i = 0;
  if (i < inner.size() && inner[i] == '/') {
    tag.closing = true;
    ++i;
  }
  const size_t nameStart = i;
  while (i < inner.size() && !isSpace(inner[i]) && inner[i] != '/') ++i;
  tag.name = lower(inner.substr(nameStart, i - nameStart));
  while (i < inner.size()) {
    while (i < inner.size() && (isSpace(inner[i]) || inner[i] == '/')) ++i;
    const size_t keyStart = i;
    while (i < inner.size() && !isSpace(inner[i]) && inner[i] != '=' && inner[i] != '/') ++i;
    const std::string key = lower(inner.substr(keyStart, i - keyStart));
    while (i < inner.size() && isSpace(inner[i])) ++i;
    std::string value;
    if (i < inner.size() && inner[i] == '=') {
      ++i;
      while (i < inner.size() && isSpace(inner[i])) ++i;
      if (i < inner.size() && (inner[i] == '"' || inner[i] == '\'')) {
        const char quote = inner[i++];
        const size_t end = inner.find(quote, i);
        value = std::string(inner.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
        i = end == std::string_view::npos ? inner.size() : end + 1;
      } else {
        const size_t valueStart = i;
        while (i < inner.size() && !isSpace(inner[i])) ++i;
        value = std::string(inner.substr(valueStart, i - valueStart));
      }
    }
    if (!key.empty()) tag.attributes[key] = decodeEntities(value);
  }
  return tag;
}

bool isBlockTag(const std::string& name) {
  static const char* const names[] = {"p",  "div", "br", "h1", "h2", "h3", "h4", "h5",  "h6",      "li",     "ul",
                                      "ol", "tr",  "table", "section", "article", "header", "footer", "body",
                                      "blockquote", "pre", "hr", "dl", "dt", "dd", "nav", "main", "form"};
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

Kind kindOfTag(const std::string& name) {
  if (name == "h1") return Kind::Heading1;
  if (name == "h2") return Kind::Heading2;
  if (name == "h3" || name == "h4" || name == "h5" || name == "h6") return Kind::Heading3;
  if (name == "li") return Kind::ListItem;
  return Kind::Paragraph;
}

// alert("…") / confirm('…') with a literal text, in the order they appear.
void readScriptDialogs(std::string_view script, std::vector<HtmlScriptDialog>& out) {
  for (const std::string_view call : {std::string_view("alert"), std::string_view("confirm")}) {
    for (size_t at = script.find(call); at != std::string_view::npos; at = script.find(call, at + 1)) {
      if (at > 0 && (std::isalnum(static_cast<unsigned char>(script[at - 1])) || script[at - 1] == '_')) continue;
      size_t i = at + call.size();
      while (i < script.size() && isSpace(script[i])) ++i;
      if (i >= script.size() || script[i] != '(') continue;
      ++i;
      while (i < script.size() && isSpace(script[i])) ++i;
      if (i >= script.size() || (script[i] != '"' && script[i] != '\'')) continue;
      const char quote = script[i++];
      std::string message;
      bool closed = false;
      for (; i < script.size(); ++i) {
        if (script[i] == '\\' && i + 1 < script.size()) {
          const char next = script[++i];
          message += next == 'n' ? '\n' : next;
        } else if (script[i] == quote) {
          closed = true;
          break;
        } else {
          message += script[i];
        }
      }
      if (closed) out.push_back({call == "confirm", message});
    }
  }
}

class Reader {
 public:
  Reader(std::string_view html, std::string page) : html_(html), page_(std::move(page)) {}

  HtmlDocument read() {
    size_t i = 0;
    while (i < html_.size() && doc_.blocks.size() < HtmlDocument::kMaxBlocks) {
      if (html_[i] != '<') {
        const size_t next = html_.find('<', i);
        text_ += decodeEntities(html_.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i));
        i = next == std::string_view::npos ? html_.size() : next;
        continue;
      }
      if (html_.substr(i, 4) == "<!--") {
        const size_t end = html_.find("-->", i + 4);
        i = end == std::string_view::npos ? html_.size() : end + 3;
        continue;
      }
      const size_t end = html_.find('>', i);
      if (end == std::string_view::npos) break;
      const Tag tag = readTag(html_.substr(i + 1, end - i - 1));
      i = end + 1;
      if (!tag.closing && (tag.name == "script" || tag.name == "style" || tag.name == "title")) {
        i = rawContent(tag.name, i);
        continue;
      }
      onTag(tag);
    }
    flush();
    doc_.title = collapseSpaces(doc_.title);
    return std::move(doc_);
  }

 private:
  // The text of a script, style or title element, up to its closing tag.
  size_t rawContent(const std::string& name, size_t from) {
    const size_t end = findClosing(name, from);
    const std::string_view content = html_.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
    if (name == "script") readScriptDialogs(content, doc_.dialogs);
    if (name == "title" && doc_.title.empty()) doc_.title = decodeEntities(content);
    if (end == std::string_view::npos) return html_.size();
    const size_t close = html_.find('>', end);
    return close == std::string_view::npos ? html_.size() : close + 1;
  }

  // Where "</name" starts, in any letter case, from `from` on.
  size_t findClosing(const std::string& name, size_t from) const {
    for (size_t at = html_.find("</", from); at != std::string_view::npos; at = html_.find("</", at + 2)) {
      if (lower(html_.substr(at + 2, name.size())) == name) return at;
    }
    return std::string_view::npos;
  }

  void onTag(const Tag& tag) {
    if (tag.name == "a") {
      flush();
      if (!tag.closing && tag.attributes.count("href")) {
        inLink_ = true;
        link_ = HtmlDocument::resolve(page_, tag.attributes.at("href"));
      } else if (tag.closing && inLink_) {
        const std::string words = collapseSpaces(text_);
        text_.clear();
        add({Kind::Link, words.empty() ? link_ : words, link_});
        inLink_ = false;
      }
      return;
    }
    if (tag.name == "img" && !tag.closing) {
      flush();
      const auto src = tag.attributes.find("src");
      if (src != tag.attributes.end() && !src->second.empty()) {
        const auto alt = tag.attributes.find("alt");
        add({Kind::Image, alt == tag.attributes.end() ? "" : collapseSpaces(alt->second),
             HtmlDocument::resolve(page_, src->second)});
      }
      return;
    }
    if (!isBlockTag(tag.name)) return;
    flush();
    kind_ = tag.closing ? Kind::Paragraph : kindOfTag(tag.name);
  }

  void flush() {
    if (inLink_) return;   // a link's words stay together until it closes
    const std::string words = collapseSpaces(text_);
    text_.clear();
    if (!words.empty()) add({kind_, words, ""});
  }

  void add(HtmlBlock block) {
    if (doc_.blocks.size() < HtmlDocument::kMaxBlocks) doc_.blocks.push_back(std::move(block));
  }

  std::string_view html_;
  std::string page_;
  HtmlDocument doc_;
  std::string text_;
  Kind kind_ = Kind::Paragraph;
  bool inLink_ = false;
  std::string link_;
};

}  // namespace

HtmlDocument HtmlDocument::parse(const std::string& html, const std::string& pageAddress) {
  const std::string_view page(html.data(), std::min(html.size(), kMaxBytes));
  return Reader(page, pageAddress).read();
}

std::string HtmlDocument::resolve(const std::string& pageAddress, const std::string& reference) {
  std::string ref = collapseSpaces(reference);
  const auto colon = ref.find(':');
  const auto slash = ref.find('/');
  if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) return ref;   // has a scheme
  const auto schemeEnd = pageAddress.find("://");
  if (schemeEnd == std::string::npos) return ref;
  if (ref.starts_with("//")) return pageAddress.substr(0, schemeEnd + 1) + ref;
  const auto pathStart = pageAddress.find('/', schemeEnd + 3);
  const std::string origin = pageAddress.substr(0, pathStart);
  if (ref.starts_with("/")) return origin + ref;
  std::string path = pathStart == std::string::npos ? "/" : pageAddress.substr(pathStart);
  path = path.substr(0, path.find_first_of("?#"));
  if (ref.empty()) return origin + path;
  if (ref[0] == '#' || ref[0] == '?') return origin + path + ref;
  return origin + path.substr(0, path.rfind('/') + 1) + ref;
}

}  // namespace kes
