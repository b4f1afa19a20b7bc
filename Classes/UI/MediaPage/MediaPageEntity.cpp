/*
 * Turns a detail reply into a record. The field table in describe drives the general filling;
 * loadFromDic then puts right what that filling does not check. pinfos goes through setPinfos,
 * which derives tasksInfo in the same step so that the two stay together. The synopsis texts are
 * split at line breaks, trimmed and joined again, working on UTF-8 bytes.
 */
#include "Classes/UI/MediaPage/MediaPageEntity.h"

#include <iterator>

#include "Classes/UI/MainView/Model/EntityDescription.h"
#include "Classes/UI/MediaPage/MediaPageMultiTasksEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/MediaPage/RelatedMediaItemEntity.h"

KES_REGISTER_ENTITY(MediaPageEntity);

namespace {

using kes::Json;

// Same order as the lists array in loadFromDic, because one index walks both; a key added here
// needs its field at the same place there.
const char* const kListKeys[] = {"name_ot", "cates", "lactor", "compere", "director"};

// Length of the line break starting at text[i] (LF, VT, FF, CR, NEL, LS, PS), 0 for none.
size_t lineBreakAt(const std::string& text, size_t i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  if (c >= 0x0A && c <= 0x0D) return 1;
  // compare stops at the end of the text, so a sequence cut off there does not match and nothing
  // is read past the end.
  if (text.compare(i, 2, "\xC2\x85") == 0) return 2;
  if (text.compare(i, 3, "\xE2\x80\xA8") == 0 || text.compare(i, 3, "\xE2\x80\xA9") == 0) return 3;
  return 0;
}

// Length of the white space (or line break) starting at text[i], 0 for none.
size_t spaceAt(const std::string& text, size_t i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  if (c == ' ' || c == '\t') return 1;
  if (size_t n = lineBreakAt(text, i)) return n;
  if (text.compare(i, 2, "\xC2\xA0") == 0) return 2;           // no-break space
  if (text.compare(i, 3, "\xE3\x80\x80") == 0) return 3;       // ideographic space
  if (text.compare(i, 3, "\xE1\x9A\x80") == 0) return 3;       // ogham space
  if (i + 2 < text.size() && text.compare(i, 2, "\xE2\x80") == 0) {
    // Continuation bytes start at 0x80, so in well-formed UTF-8 this covers U+2000 to U+200A, and
    // 0xAF is U+202F. The byte must be unsigned: as a negative char it would pass the first test
    // whatever its value.
    unsigned char last = static_cast<unsigned char>(text[i + 2]);
    if (last <= 0x8A || last == 0xAF) return 3;                 // en quad .. hair space, narrow no-break
  }
  if (text.compare(i, 3, "\xE2\x81\x9F") == 0) return 3;       // medium mathematical space
  return 0;
}

// The end is not searched backwards because spaceAt knows a multi-byte space by its first byte. A
// line of nothing but spaces gives an empty text.
std::string trimmedLine(const std::string& line) {
  size_t begin = 0;
  while (begin < line.size()) {
    size_t n = spaceAt(line, begin);
    if (!n) break;
    begin += n;
  }
  // Trailing: walk forward and remember where the last non-space ended.
  size_t end = begin;
  for (size_t i = begin; i < line.size();) {
    size_t n = spaceAt(line, i);
    if (n) {
      i += n;
    } else {
      // A single step may land inside a multi-byte character, which does no harm: the spaces
      // looked for start with an ASCII or a lead byte, not with a continuation byte.
      ++i;
      end = i;
    }
  }
  return line.substr(begin, end - begin);
}

// Every line break ends a line, so CR LF leaves an empty line between its two breaks.
std::vector<std::string> splitLines(const std::string& text) {
  // Starts with one line, so an empty text gives one empty line, and a text ending in a break
  // gives an empty last line.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size();) {
    if (size_t n = lineBreakAt(text, i)) {
      lines.emplace_back();
      i += n;
    } else {
      lines.back().push_back(text[i++]);
    }
  }
  return lines;
}

// Blank lines before the first text are dropped. With keepOneBlank, "a", two empty lines and "b"
// become "a", CR LF, CR LF, "b": the first blank adds one break, the second adds nothing, and "b"
// brings the break in front of itself. Without it a single CR LF remains.
std::string joinLines(const std::string& text, bool keepOneBlank) {
  std::string result;
  bool started = false;
  int blanks = 0;
  for (const auto& raw : splitLines(text)) {
    std::string line = trimmedLine(raw);
    if (!line.empty()) {
      if (started) result += "\r\n";
      result += line;
      started = true;
      blanks = 0;
    } else if (started && keepOneBlank && blanks++ == 0) {
      result += "\r\n";
    }
  }
  return result;
}

}  // namespace

void MediaPageEntity::describe(PropertyVisitor& v) {
  v.text("mid", mid);
  v.text("mediaid", mediaid);
  v.text("name", name);
  v.text("name_en", name_en);
  v.array("name_ot", name_ot);
  v.array("cates", cates);
  v.text("rinfo", rinfo);
  v.text("totalplaynum", totalplaynum);
  v.text("picture", picture);
  v.text("plots", plots);
  v.text("behind", behind);
  v.text("shareurl", shareurl);
  v.text("country", country);
  v.array("lactor", lactor);
  v.array("compere", compere);
  v.array("director", director);
  v.number("votenum", votenum);
  v.text("mtype", mtype);
  v.text("torrentdesc", torrentdesc);
  v.number("karma", karma);
  v.number("stars", stars);
  v.dictionary("pinfos", pinfos);
  v.models("relate_media", relate_media, nullptr, "RelatedMediaItemEntity",
           [this](const Json& value) { setRelate_media(value); });
  // A reply never fills tasksInfo (it comes from pinfos); an archive restores it, a clear drops it.
  v.model("tasksInfo", tasksInfo, nullptr, "MediaPageMultiTasksEntity", [](const Json&) {});
}

// pinfos goes through its own setter, not the plain dictionary filling, and
// the list and text fields get their checks after the usual filling.
EntityBase& MediaPageEntity::loadFromDic(const Json& value) {
  const Json* given = dictionaryOf(value);
  if (!given) return *this;
  Json heldPinfos = std::move(pinfos);   // the usual filling would store pinfos raw
  EntityBase::loadFromDic(*given);
  // Put back before setPinfos runs, since that compares the new value with the held one. A reply
  // without pinfos thus leaves pinfos and tasksInfo as they were.
  pinfos = std::move(heldPinfos);
  Json* lists[] = {&name_ot, &cates, &lactor, &compere, &director};
  for (size_t i = 0; i < std::size(kListKeys); ++i) {
    // A key that is missing or null does not count as malformed and is left to the usual filling.
    if (holdsValue(*given, kListKeys[i]) && !(*given)[kListKeys[i]].is_array()) *lists[i] = nullptr;
  }
  // Cleaning is done just for a text this reply brought. A second pass would change it: "a" CR LF
  // "b" reads as two breaks and would gain an empty line.
  if (holdsValue(*given, "plots")) plots = cleanPlots(plots);
  if (holdsValue(*given, "behind")) behind = cleanBehind(behind);
  if (holdsValue(*given, "pinfos")) setPinfos((*given)["pinfos"]);
  return *this;
}

void MediaPageEntity::setPinfos(const Json& value) {
  // An equal value keeps the present task objects and what was filled into them later, such as
  // purl. A null pinfos is not taken as equal, so tasksInfo is cleared even when pinfos was empty
  // already.
  if (!pinfos.is_null() && value == pinfos) return;
  tasksInfo = tasksFromPinfos(value);
  pinfos = tasksInfo ? value : Json();
}

std::shared_ptr<MediaPageMultiTasksEntity> MediaPageEntity::tasksFromPinfos(const Json& value) const {
  if (!value.is_object()) return nullptr;
  auto tasks = std::make_shared<MediaPageMultiTasksEntity>();
  if (!value.contains("sort")) {
    // Without "sort", the key "uinfo" marks a series; otherwise the whole dictionary is one task,
    // wrapped in a list so that readers treat both alike.
    if (value.contains("uinfo")) {
      tasks->loadFromDic(value);
    } else {
      auto single = std::make_shared<MediaPageTaskBaseInfoEntity>();
      single->loadFromDic(value);
      tasks->ksps = {single};
    }
    return tasks;
  }
  const Json& sort = value["sort"];
  // The first name alone decides: with "sort" ["a", "b"], "content" must hold a dictionary under
  // "a", and "b" is not tried instead.
  if (!sort.is_array() || sort.empty() || !sort.front().is_string()) return nullptr;
  auto content = value.find("content");
  if (content == value.end() || !content->is_object()) return nullptr;
  auto chosen = content->find(sort.front().get<std::string>());
  if (chosen == content->end() || !chosen->is_object()) return nullptr;
  tasks->loadFromDic(*chosen);
  return tasks;
}

void MediaPageEntity::setRelate_media(const Json& value) {
  relate_media.clear();
  if (!value.is_array()) return;
  for (const auto& element : value) {
    if (!element.is_object()) continue;
    auto item = std::make_shared<RelatedMediaItemEntity>();
    item->loadFromDic(element);
    relate_media.push_back(std::move(item));
  }
}

std::string MediaPageEntity::cleanPlots(const std::string& text) { return joinLines(text, true); }

std::string MediaPageEntity::cleanBehind(const std::string& text) { return joinLines(text, false); }

// The result is borrowed from the value, so use it only while the value lives.
const kes::Json* MediaPageEntity::dictionaryOf(const Json& value) {
  if (value.is_object()) return &value;
  if (const Json* first = firstListEntry(value); first && first->is_object()) return first;
  return nullptr;
}

bool MediaPageEntity::holdsValue(const Json& dictionary, const char* key) {
  auto it = dictionary.find(key);
  return it != dictionary.end() && !it->is_null();
}

MediaPageEntity::~MediaPageEntity() { deallocAllProperty<MediaPageEntity, EntityBase>(); }

std::string MediaPageEntity::description() const { return EntityDescription::of(*this); }
