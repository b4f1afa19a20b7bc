/*
 * Gathers independent helpers for screen rectangles, request addresses, detail texts, font
 * measuring, and small views and pictures. New addresses are put together from values escaped by q
 * and finished by appendChannelCodeAndLog, while the getUrl family edits an existing address by
 * searching it for the key text. Trimming, moving text between strings and splitting it over two
 * labels count characters through boundaries(), so Chinese text is not cut inside a character.
 */
#include "Classes/Utility/CommonApi.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "Classes/Utility/AppInfomation.h"
#include "Classes/Utility/KesServerSettings.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UrlEscape.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ImageView.h"

using kes::Rect;

namespace {
// Measuring and the split labels share this width; if they differed, a head that measured as
// fitting could wrap onto more lines in its label.
constexpr double kSplitWidth = 456;
constexpr double kSpinnerSide = 50;

// ---- UTF-8: characters are code points; a stray byte counts as one.
size_t sequenceLength(unsigned char lead) {
  // The high bits of the lead byte tell the length: 0xE9 & 0xF0 is 0xE0, so three bytes. A
  // continuation byte such as 0x80 matches no pattern and counts as one, which keeps each scan
  // moving forward.
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// at must lie inside the text, since its byte is read without a test. A sequence cut off by the
// end of the text ends at size().
size_t nextBoundary(const std::string& text, size_t at) {
  size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
  size_t end = std::min(text.size(), at + length);
  for (size_t i = at + 1; i < end; ++i) {
    // A broken sequence gives up just its lead byte, so a good character right behind it is still
    // found.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return at + 1;   // broken sequence
  }
  return end;
}

// "a第b" gives {0, 1, 4, 5}. Character i is the bytes from starts[i] up to starts[i + 1], and the
// closing entry means even an empty text yields one element, so size() - 1 cannot wrap below zero.
std::vector<size_t> boundaries(const std::string& text) {   // start of each character, then size()
  std::vector<size_t> starts;
  for (size_t at = 0; at < text.size(); at = nextBoundary(text, at)) starts.push_back(at);
  starts.push_back(text.size());
  return starts;
}

size_t characterCount(const std::string& text) { return boundaries(text).size() - 1; }

// Byte offset where character n starts (size() when n is the count).
size_t byteOffsetOfCharacter(const std::string& text, size_t n) {
  std::vector<size_t> starts = boundaries(text);
  // An n past the end is held at size(), which substr and erase accept.
  return starts[std::min(n, starts.size() - 1)];
}

// ---- Trimming of blanks and line breaks, Unicode ones included.
size_t blankLengthAt(const std::string& text, size_t at) {
  static const char* const kWideBlanks[] = {
      "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83",
      "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
      "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
  char c = text[at];
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') return 1;
  for (const char* blank : kWideBlanks) {
    // Near the end of the text compare sees fewer bytes than the blank has and answers unequal, so
    // no length test is needed.
    if (text.compare(at, std::char_traits<char>::length(blank), blank) == 0) {
      return std::char_traits<char>::length(blank);
    }
  }
  return 0;
}

// Steps by whole characters, so a three-byte blank is removed as one. For a text of blanks alone,
// first runs up to the closing entry, last stays there, and the result is empty.
std::string trimmed(const std::string& text) {
  std::vector<size_t> starts = boundaries(text);
  size_t first = 0;
  while (first + 1 < starts.size() && blankLengthAt(text, starts[first]) > 0) ++first;
  size_t last = starts.size() - 1;   // one past the last kept character
  while (last > first && blankLengthAt(text, starts[last - 1]) > 0) --last;
  return text.substr(starts[first], starts[last] - starts[first]);
}

// pathAndQuery must already hold "?" and at least one parameter, because the channel code is
// joined on with "&".
std::string appendChannelCodeAndLog(const std::string& pathAndQuery) {
  // The same channel code the request form sends.
  std::string url = KesServerSettings::shared().baseAddress(KesServerSettings::Role::JsonFrontEnd) + pathAndQuery +
                    "&jk=" + AppInfomation::kChannelCode;
  kes::Log::line(url);
  return url;
}

// Query values are escaped one by one, so a value can never add parameters.
std::string q(const std::string& value) { return kes::UrlEscape::escapeComponent(value); }

std::string versionParameter() { return q(AppInfomation::getAppVersion()); }

// Moves at past the digits it takes, so the caller goes on from there; without a digit at stays
// put and the result is empty.
std::string digitsFrom(const std::string& text, size_t& at) {
  size_t start = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  return text.substr(start, at - start);
}

bool startsAt(const std::string& text, size_t at, const std::string& piece) {
  // at may equal size(): compare then looks at an empty piece and answers unequal. It would throw
  // for a larger at.
  return text.compare(at, piece.size(), piece) == 0;
}

// The canvas is finished before the picture is handed on.
void drawInto(kes::Image& picture, const std::function<void(kes::Canvas&)>& draw) {
  kes::Canvas canvas(picture);
  draw(canvas);
}

// A grey spinner of the wait views, already turning.
std::shared_ptr<kes::ActivityIndicatorView> spinningGreySpinner(const Rect& frame) {
  auto spinner = std::make_shared<kes::ActivityIndicatorView>(kes::ActivityIndicatorViewStyle::Gray);
  spinner->setFrame(frame);
  spinner->startAnimating();
  return spinner;
}

// The size one character takes in the font: the measure of the split helpers.
kes::Size characterSize(const kes::Font& font) {
  // One full-width character stands for all of them. Narrower letters fit in greater number than
  // an estimate built on this size, which probeToSplitString corrects by measuring.
  return font.sizeWithText("测", kes::Size(300, 100), kes::LineBreakMode::WordWrap);
}

// A wrapped, clear label holding a whole paragraph.
std::shared_ptr<kes::Label> paragraphLabel(const std::string& text, const Rect& frame, const kes::Font& font) {
  auto label = std::make_shared<kes::Label>(frame);
  label->setFont(font);
  label->setNumberOfLines(0);
  label->setLineBreakMode(kes::LineBreakMode::WordWrap);
  label->setBackgroundColor(kes::Color::clearColor());
  label->setText(text);
  return label;
}

double wrappedHeight(const std::string& text, const kes::Font& font) {
  return font.sizeWithText(text, kes::Size(kSplitWidth, 0), kes::LineBreakMode::WordWrap).height;
}

}  // namespace

// ---- Screen rectangles

Rect CommonApi::horizontalScreenRect() { return {0, 0, 1024, 768}; }

Rect CommonApi::verticalScreenRect() { return {0, 0, 768, 1024}; }

Rect CommonApi::screenRect(int kind) { return (kind == 0 || kind == 1) ? horizontalScreenRect() : Rect(); }

Rect CommonApi::getScrollViewBound() { return {0, 0, horizontalScreenRect().width(), 675}; }

Rect CommonApi::getScrollViewRect() {
  Rect bound = getScrollViewBound();
  return {0, 47, bound.width(), bound.height()};
}

Rect CommonApi::getPageControlRect() { return {-127, 732, horizontalScreenRect().width(), 26}; }

Rect CommonApi::getSRScrollViewRect() {
  Rect screen = horizontalScreenRect();
  return {0, screen.y() + 57, screen.width(), 675};
}

Rect CommonApi::getSRPageControlRect() { return {0, 732, horizontalScreenRect().width(), 26}; }

void CommonApi::printFrame(const Rect& frame) {
  kes::Log::format("%f, %f, %f, %f", frame.x(), frame.y(), frame.width(), frame.height());
}

// ---- Two-part texts

std::optional<std::string> CommonApi::getScoreOrSet(const std::string& text, int Param) {
  // "8.5 | 12" gives "8.5" for 0 and "12" for 1, split at the first bar. Without a bar the whole
  // text counts as the second part and is returned untrimmed, while the first part is empty. Any
  // other Param gives nullopt.
  size_t bar = text.find('|');
  if (Param == 0) return bar == std::string::npos ? std::string() : trimmed(text.substr(0, bar));
  if (Param == 1) return bar == std::string::npos ? text : trimmed(text.substr(bar + 1));
  return std::nullopt;
}

std::optional<std::string> CommonApi::String(const std::string& text, const std::string& RevertFrom) {
  // An empty separator would be found at 0 and cost the text its first character.
  if (RevertFrom.empty()) return std::nullopt;
  size_t at = text.find(RevertFrom);
  if (at == std::string::npos) return std::nullopt;
  // The separator is one character; skip exactly that character, whatever its byte length.
  size_t after = nextBoundary(text, at);
  return text.substr(after) + "  |  " + text.substr(0, at);
}

// Skips the whole of Letter, however long, and hands the text back unchanged when Letter is not
// found: "12:30" with ":" gives "30 | 12".
std::string CommonApi::SwapContentByLetter(const std::string& text, const std::string& Letter) {
  if (Letter.empty()) return text;
  size_t at = text.find(Letter);
  if (at == std::string::npos) return text;
  return text.substr(at + Letter.size()) + " | " + text.substr(0, at);
}

// ---- URL builders

std::optional<std::string> CommonApi::getUrlPageNumString(const std::string& url) { return getUrlType(url, "page="); }

// A missing key and a value that is no number both read as 0, so the caller cannot tell them from
// "page=0".
int CommonApi::getUrlPageNum(const std::string& url) {
  auto value = getUrlPageNumString(url);
  return value ? kes::JsonValue::clampToInt(std::strtoll(value->c_str(), nullptr, 10)) : 0;
}

// ModifyField carries its own "=", which is what keeps "page=" from matching "pagesize=". The old
// value runs to the next "&" or to the end: "/list/?page=1&type=tv" with 3 becomes
// "/list/?page=3&type=tv". An address without the key gives nullopt; the key is not added.
std::optional<std::string> CommonApi::getUrl(const std::string& url, const std::string& ModifyField, int ToValue) {
  if (ModifyField.empty()) return std::nullopt;
  size_t at = url.find(ModifyField);
  if (at == std::string::npos) return std::nullopt;
  size_t valueStart = at + ModifyField.size();
  size_t next = url.find('&', valueStart);
  std::string rest = next == std::string::npos ? "" : url.substr(next);
  return url.substr(0, at) + ModifyField + std::to_string(ToValue) + rest;
}

std::optional<std::string> CommonApi::getUrlPageX(const std::string& url, int X) { return getUrl(url, "page=", X); }

std::optional<std::string> CommonApi::getUrlPageX(const std::string& url, int X, bool NeedEncodingToUTF8) {
  auto changed = getUrlPageX(url, X);
  if (changed && NeedEncodingToUTF8) return kes::UrlEscape::escapeUrl(*changed);
  return changed;
}

// Both keys must be present, or the result is nullopt. Escaping waits until both values are in
// place, so the address is escaped once and the key search runs on the plain text.
std::optional<std::string> CommonApi::getUrl(const std::string& url, int PageX, int PageSizeY, bool Encoding) {
  auto withPage = getUrl(url, "page=", PageX);
  if (!withPage) return std::nullopt;
  auto withSize = getUrl(*withPage, "pagesize=", PageSizeY);
  if (withSize && Encoding) return kes::UrlEscape::escapeUrl(*withSize);
  return withSize;
}

// X and Y are both included, so 2 to 4 gives three addresses. The list is empty when X is above Y
// or when the address has no page key.
std::vector<std::string> CommonApi::getUrlPageXToY(const std::string& url, int X, int Y, bool NeedEncodingToUTF8) {
  std::vector<std::string> urls;
  for (int page = X; page <= Y; ++page) {
    if (auto changed = getUrlPageX(url, page, NeedEncodingToUTF8)) urls.push_back(*changed);
  }
  return urls;
}

std::optional<std::string> CommonApi::getUrlType(const std::string& url, const std::string& KeyWord) {
  if (KeyWord.empty()) return std::nullopt;
  size_t at = url.find(KeyWord);
  if (at == std::string::npos) return std::nullopt;
  size_t valueStart = at + KeyWord.size();
  size_t next = url.find('&', valueStart);
  // substr takes a length, hence the subtraction. The value comes back as it stands in the
  // address, still escaped, and a key with nothing behind it gives an empty text rather than
  // nullopt.
  return url.substr(valueStart, next == std::string::npos ? std::string::npos : next - valueStart);
}

// The channel decides the path as well as the key: the first group goes to /list/ as type, the
// second to /video/ as videotype. "selective" has one fixed address and ignores the page number;
// an unknown channel gives nullopt.
std::optional<std::string> CommonApi::getUrlByChannel(const std::string& channel, int ByPageNum) {
  std::string page = std::to_string(ByPageNum);
  if (channel == "tv" || channel == "movie" || channel == "variety" || channel == "cartoon") {
    return appendChannelCodeAndLog("/list/?cli=ipad&ver=" + versionParameter() + "&type=" + q(channel) +
                                   "&order=pl&page=" + page + "&pagesize=15&region=all");
  }
  if (channel == "entertainments" || channel == "sport") {
    return appendChannelCodeAndLog("/video/?cli=ipad&ver=" + versionParameter() + "&order=pl&page=" + page +
                                   "&pagesize=15&videotype=" + q(channel));
  }
  if (channel == "selective") return getSelectiveChannelUrl();
  return std::nullopt;
}

std::string CommonApi::getListPageTVTypeUrl(const std::string& type, const std::string& Order,
                                            const std::string& Page, const std::string& Cage,
                                            const std::string& Region, const std::string& Rdate,
                                            const std::string& Karma, const std::string& PageSize,
                                            const std::string& Clarity, const std::string& Hotrank,
                                            const std::string& Udata) {
  // Two arguments go out under keys spelled differently from their names: Cage as cate and Udata
  // as udate. Empty arguments are still sent, as keys without a value.
  return appendChannelCodeAndLog("/list/?cli=ipad&ver=" + versionParameter() + "&type=" + q(type) +
                                 "&order=" + q(Order) + "&page=" + q(Page) + "&cate=" + q(Cage) +
                                 "&region=" + q(Region) + "&rdate=" + q(Rdate) + "&karma=" + q(Karma) +
                                 "&pagesize=" + q(PageSize) + "&clarity=" + q(Clarity) +
                                 "&hotrank=" + q(Hotrank) + "&udate=" + q(Udata));
}

std::string CommonApi::getListPageSportTypeUrl(const std::string& videoType) {
  return appendChannelCodeAndLog("/video/tags?cli=ipad&ver=" + versionParameter() + "&videotype=" + q(videoType));
}

std::string CommonApi::getMediaInfo(const std::string& mediaId) {
  return appendChannelCodeAndLog("/media/?cli=ipad&ver=" + versionParameter() + "&mid=" + q(mediaId));
}

std::string CommonApi::getMediaScreenShotUrlByVer(const std::string& ver, const std::string& ByPage,
                                                  const std::string& ByPageSize, const std::string& ByPicType,
                                                  const std::string& ByMid) {
  return appendChannelCodeAndLog("/picture/?cli=ipad&ver=" + versionParameter() + "&page=" + q(ByPage) +
                                 "&pagesize=" + q(ByPageSize) + "&pictype=" + q(ByPicType) + "&id=" + q(ByMid));
}

std::string CommonApi::getMediaDiscussUrlByVer(const std::string& ver, const std::string& ByVoteType,
                                               const std::string& ByMid, const std::string& ByPage,
                                               const std::string& ByPageSize) {
  return appendChannelCodeAndLog("/vote/?cli=ipad&ver=" + versionParameter() + "&votetype=" + q(ByVoteType) +
                                 "&id=" + q(ByMid) + "&page=" + q(ByPage) + "&pagesize=" + q(ByPageSize));
}

std::string CommonApi::getSelectiveChannelUrl() {
  return appendChannelCodeAndLog("/?cli=ipad&ver=" + versionParameter() + "&src=wonder&type=all");
}

// ---- Episode and detail texts

std::string CommonApi::getNum(const std::string& text) {
  static const std::string kOrdinal = "第";
  static const std::string kEpisode = "集";
  size_t at = text.find(kOrdinal);
  if (at == std::string::npos) return text;
  at += kOrdinal.size();
  std::string first = digitsFrom(text, at);
  if (first.empty()) return text;
  if (startsAt(text, at, kEpisode)) return first;
  // For "第4~6集" at is 4 here, the byte after "4". The mark is stepped over, "6" is read, and the
  // episode sign must stand at byte 6, giving "4~6".
  if (at < text.size() && (text[at] == '-' || text[at] == '~')) {
    char mark = text[at++];
    std::string second = digitsFrom(text, at);
    if (!second.empty() && startsAt(text, at, kEpisode)) return first + mark + second;
  }
  return text;
}

// atoi gives 0 both for "0" and for text that is no number, so "0" needs its own test. Reading
// stops at the first other character, so "7a" passes as well.
bool CommonApi::isNum(const std::string& character) { return std::atoi(character.c_str()) != 0 || character == "0"; }

// Keeps all that stands before the first episode sign, words included: "更新至12集" gives "更新至12".
std::optional<std::string> CommonApi::getUInfoNum(const std::string& text) {
  size_t at = text.find("集");
  if (at == std::string::npos) return std::nullopt;
  return text.substr(0, at);
}

std::string CommonApi::StringProtect(const kes::Json& object) {
  // get<std::string> throws on any other type, so a null or a number is turned into an empty text
  // first.
  return object.is_string() ? object.get<std::string>() : std::string();
}

std::optional<kes::Json> CommonApi::ArrayProtect(const kes::Json& object) {
  if (object.is_array()) return object;
  return std::nullopt;
}

kes::Json CommonApi::NSStringArray(const kes::Json& array, int ObjectAt) {
  // An index out of range, or a value that is no array, gives the JSON text "" and not null, so
  // the result can go on to StringProtect either way.
  if (!array.is_array() || ObjectAt < 0 || static_cast<size_t>(ObjectAt) >= array.size()) return "";
  return array[static_cast<size_t>(ObjectAt)];
}

// {"A", "B"} gives "A/B". An empty list gives a placeholder text, which the labelled variants
// below then show behind their label.
std::string CommonApi::SpellArrayString(const std::vector<std::string>& texts) {
  if (texts.empty()) return "暂无";
  std::string joined;
  for (size_t i = 0; i < texts.size(); ++i) joined += (i ? "/" : "") + texts[i];
  return joined;
}

std::string CommonApi::SpellOtherName(const std::vector<std::string>& texts) {
  kes::Log::format("other name count : %zu", texts.size());
  // Tested here because SpellArrayString would answer its placeholder, and a title without another
  // name would still show a line for it.
  if (texts.empty()) return "";
  return "又名 : " + SpellArrayString(texts);
}

std::string CommonApi::SpellDirector(const std::vector<std::string>& texts) {
  return "导演 : " + SpellArrayString(texts);
}

std::string CommonApi::SpellCompere(const std::vector<std::string>& texts) {
  return "主持人 : " + SpellArrayString(texts);
}

std::string CommonApi::SpellActor(const std::vector<std::string>& texts) { return "演员 : " + SpellArrayString(texts); }

std::string CommonApi::SpellType(const std::vector<std::string>& texts) { return "类型 : " + SpellArrayString(texts); }

std::string CommonApi::SpellRelData(const std::string& date) { return date.empty() ? "暂无" : "上映 : " + date; }

// Moves the last n characters of StrA to the front of StrB. If StrA has fewer than n, or n is
// negative, both strings stay as they are; there is no partial move.
void CommonApi::strATailReplenishToStrBHead(int n, std::string& StrA, std::string& StrB) {
  size_t count = characterCount(StrA);
  if (n < 0 || count < static_cast<size_t>(n)) return;
  size_t cut = byteOffsetOfCharacter(StrA, count - static_cast<size_t>(n));
  // The tail is copied before the erase below removes it from StrA.
  StrB.insert(0, StrA.substr(cut));
  StrA.erase(cut);
}

// The reverse direction: the first n characters of StrB go to the end of StrA, with the same
// all-or-nothing rule, here judged by the length of StrB.
void CommonApi::strATailReplenishFromStrBHead(int n, std::string& StrA, std::string& StrB) {
  if (n < 0 || characterCount(StrB) < static_cast<size_t>(n)) return;
  size_t cut = byteOffsetOfCharacter(StrB, static_cast<size_t>(n));
  StrA += StrB.substr(0, cut);
  StrB.erase(0, cut);
}

// ---- Text measuring

int CommonApi::getFontHeightBySystemFont(int size) {
  kes::Font font = kes::Font::fontWithName("HelveticaNeue", size);
  return static_cast<int>(font.sizeWithText("测", kes::Size(300, 22), kes::LineBreakMode::WordWrap).height);
}

int CommonApi::getFontSizeByFont(const kes::Font& font) {
  return static_cast<int>(font.sizeWithText("测", kes::Size(300, 100), kes::LineBreakMode::WordWrap).height);
}

// Divides the areas: 456 x 200 with a 20 x 20 character gives 91200 / 400 = 228. Line breaks and
// narrow letters are not considered, so the result is a starting guess and not a limit. A
// character without area gives 0 instead of a division by zero.
int CommonApi::evaluateLaterNumInRect(kes::Size rect, kes::Size fontSize) {
  double fontArea = fontSize.width * fontSize.height;
  if (fontArea <= 0) return 0;
  return static_cast<int>(rect.width * rect.height / fontArea);
}

// Looks for the longest head of the text whose wrapped height stays within exactlyHeight. It walks
// one character at a time from the estimate, measuring at each step, so a close estimate keeps it
// cheap. The walk relies on the height not shrinking as characters are added.
int CommonApi::probeToSplitString(const std::string& text, int evalueLaterNum, int exactlyHeight, int probeHeight,
                                  const kes::Font& Font) {
  std::vector<size_t> starts = boundaries(text);
  size_t count = starts.size() - 1;
  // characters must not exceed count, as it indexes starts directly.
  auto fits = [&](size_t characters) {
    std::string head = text.substr(0, starts[characters]);
    kes::Size used = Font.sizeWithText(head, kes::Size(kSplitWidth, probeHeight), kes::LineBreakMode::WordWrap);
    return used.height <= exactlyHeight;
  };
  size_t length = evalueLaterNum < 0 ? 0 : static_cast<size_t>(evalueLaterNum);
  // An estimate beyond the text would index past starts. It is set back to 20 characters before
  // the end, or to 0 for a short text: 228 for a text of 100 characters starts at 80.
  if (length > count) length = count > 20 ? count - 20 : 0;
  // One direction is walked: up while one more character still fits, or down until the head fits.
  // The walk down ends at 0 even if nothing fits, and the caller then gets the whole text as the
  // rest.
  if (fits(length)) {
    while (length < count && fits(length + 1)) ++length;
  } else {
    while (length > 0 && !fits(length)) --length;
  }
  return static_cast<int>(length);
}

// ToL1 receives what fits into limitRect and ToL2 the remainder, or null when there is none. Of
// limitRect the origin and the height count; the labels take the fixed column width. Both start at
// the same origin, so the caller has to move the second one before showing them together.
void CommonApi::splitStringToTwoLabel(const std::string& text, const Rect& limitRect,
                                      std::shared_ptr<kes::Label>& ToL1, std::shared_ptr<kes::Label>& ToL2,
                                      const kes::Font& Font) {
  // Cleared first, so a label left from an earlier call cannot be taken for a remainder after the
  // early return.
  ToL2.reset();
  const double wholeHeight = wrappedHeight(text, Font);
  const kes::Size character = characterSize(Font);
  const int lineHeight = static_cast<int>(character.height);
  // The line height is a divisor further down, so a font that measures as 0 takes the single-label
  // way too.
  if (wholeHeight <= limitRect.height() || lineHeight <= 0) {
    ToL1 = paragraphLabel(text, Rect(limitRect.x(), limitRect.y(), kSplitWidth, wholeHeight), Font);
    return;
  }
  // Rounded down to whole lines, so the first label does not end in half a line: a height of 300
  // with lines of 18 gives 16 * 18 = 288.
  const int exactlyHeight = static_cast<int>(limitRect.height() / lineHeight) * lineHeight;
  const int estimate = evaluateLaterNumInRect(kes::Size(kSplitWidth, exactlyHeight), character);
  // Measured without a tighter bound than the whole text, so an overflowing start shows as too high.
  const int probeHeight = static_cast<int>(wholeHeight) + lineHeight;
  const int length = probeToSplitString(text, estimate, exactlyHeight, probeHeight, Font);
  // length counts characters while substr needs bytes; cutting at length itself could split a
  // Chinese character.
  const size_t cut = byteOffsetOfCharacter(text, static_cast<size_t>(length));
  const std::string rest = text.substr(cut);
  ToL1 = paragraphLabel(text.substr(0, cut), Rect(limitRect.x(), limitRect.y(), kSplitWidth, exactlyHeight), Font);
  ToL2 = paragraphLabel(rest, Rect(limitRect.x(), limitRect.y(), kSplitWidth, wrappedHeight(rest, Font)), Font);
}

// ---- Views

std::shared_ptr<kes::View> CommonApi::createWaitView() {
  auto veil = std::make_shared<kes::View>(horizontalScreenRect());
  veil->setBackgroundColor(kes::Color(0.5, 0.5, 0.5, 0.4));
  const kes::Point centre = veil->center();
  // The spinner spans from 38 left of the centre to 12 right of it, which is where the label
  // begins. On the 1024 wide veil that is 474 to 524.
  veil->addSubview(spinningGreySpinner(Rect(centre.x - 38, centre.y - 25, kSpinnerSide, kSpinnerSide)));
  auto label = std::make_shared<kes::Label>(Rect(centre.x + 12, centre.y - 9, 100, 20));
  label->setText("加载中..");
  veil->addSubview(label);
  return veil;
}

std::shared_ptr<kes::View> CommonApi::createWaitView(const Rect& rect, const kes::Color& ByBackGroundColor) {
  auto view = std::make_shared<kes::View>(rect);
  view->setBackgroundColor(ByBackGroundColor);
  // The spinner is placed in the view's own coordinates, so its position comes from bounds and not
  // from rect, whose origin would shift it.
  const Rect bounds = view->bounds();
  view->addSubview(spinningGreySpinner(Rect(bounds.midX() - kSpinnerSide / 2, bounds.midY() - kSpinnerSide / 2,
                                            kSpinnerSide, kSpinnerSide)));
  return view;
}

std::shared_ptr<kes::View> CommonApi::createNoResultView() {
  auto view = std::make_shared<kes::View>(getScrollViewRect());
  auto picture = std::make_shared<kes::ImageView>(kes::Image::imageNamed("noresult"));
  const Rect bounds = view->bounds();
  picture->setCenter({bounds.midX(), bounds.midY()});
  view->addSubview(picture);
  return view;
}

// The alert is already showing when it is returned. It has an empty delegate, so the press of its
// button is not reported to anyone.
std::shared_ptr<kes::AlertView> CommonApi::showNetFailedAlert() {
  auto alert = std::make_shared<kes::AlertView>(std::nullopt, "网络连接超时，请稍后再试！",
                                                std::weak_ptr<kes::AlertViewDelegate>(), "确定",
                                                std::vector<std::string>{});
  alert->show();
  return alert;
}

// ---- Pictures

kes::Image CommonApi::GetImageCenterPart(const kes::Image& image, int Width, int Height) {
  if (image.isNull() || Width <= 0 || Height <= 0) return {};
  kes::Size size = image.size();
  // The part is cut, never scaled up: a picture smaller than the part in either direction gives an
  // empty image.
  if (size.width < Width || size.height < Height) return {};
  kes::Image part = kes::Image::blank(Width, Height);
  drawInto(part, [&](kes::Canvas& canvas) {
    // The negative offset pushes the margins off the canvas: a 300 x 200 picture cut to 100 x 100
    // is drawn at (-100, -50), which leaves its middle.
    canvas.drawImageAtPoint(image, {-(size.width - Width) / 2, -(size.height - Height) / 2});
  });
  return part;
}

// The offsets are margins taken off each side, not a rectangle: 10 on the left and 20 on the right
// of a 200 wide view leave a width of 170.
kes::Image CommonApi::imageWithView(const kes::View& view, int LeftOffset, int TopOffset, int RightOffset,
                                    int BtmOffset) {
  kes::Image whole = view.snapshotImage();
  if (whole.isNull()) return {};
  kes::Size size = whole.size();
  return whole.cropped(Rect(LeftOffset, TopOffset, size.width - LeftOffset - RightOffset,
                            size.height - TopOffset - BtmOffset));
}

kes::Image CommonApi::makePlaceHoldImage(int width, int Height) {
  kes::Image picture = kes::Image::blank(width, Height);
  kes::Image placeholder = kes::Image::imageNamed("placeholder");
  // Without the picture in the package the caller still gets a blank image of the size it asked
  // for, so its layout holds.
  if (!placeholder.isNull()) {
    drawInto(picture, [&](kes::Canvas& canvas) { canvas.drawImage(placeholder, Rect(0, 0, width, Height)); });
  }
  return picture;
}

kes::Image CommonApi::makePageControActivityImage(const std::string& text, int Width, int Height) {
  kes::Image picture = kes::Image::blank(Width, Height);
  drawInto(picture, [&](kes::Canvas& canvas) {
    // The circle is as wide as the picture and centred in its height: 20 x 30 puts its top at 5.
    // Dividing by 2.0 keeps the half when the difference is odd.
    double top = (Height - Width) / 2.0;
    canvas.fillEllipse(Rect(0, top, Width, Width), kes::Color::grayColor());
    kes::Font font = kes::Font::fontWithName("HelveticaNeue", 14);
    canvas.drawText(text, Rect(0, (Height - 20) / 2.0, Width, 20), font, kes::Color::whiteColor(),
                    kes::TextAlignment::Center, kes::LineBreakMode::Clip, 1);
  });
  return picture;
}

kes::Image CommonApi::TranslateImage(const kes::Image& image, int ToGivenHeight) {
  if (image.isNull() || image.size().height <= 0) return {};
  constexpr double kHeight = 90;
  int width = static_cast<int>(image.size().width * kHeight / image.size().height);
  // A picture so narrow that its scaled width is cut to 0, such as 1 x 100, gives an empty image
  // instead of one without width.
  if (width <= 0) return {};
  return image.scaledToSize(kes::Size(width, kHeight));
}

// Centres innerSize in rect, shrinking it in proportion when it is too large and never enlarging
// it. For 200 x 100 in a 100 x 100 rect at the origin the factor is 0.5, which gives 100 x 50 at
// (0, 25).
Rect CommonApi::GetCenterRect(const Rect& rect, kes::Size innerSize) {
  kes::Size size = innerSize;
  if (size.width > rect.width() || size.height > rect.height()) {
    // A side of 0 cannot be divided by; the result is then an empty rectangle at the middle of
    // rect.
    if (size.width <= 0 || size.height <= 0) return {rect.midX(), rect.midY(), 0, 0};
    // The smaller of the two factors is the one with which both sides fit.
    double factor = std::min(rect.width() / size.width, rect.height() / size.height);
    size = kes::Size(size.width * factor, size.height * factor);
  }
  return {rect.x() + (rect.width() - size.width) / 2, rect.y() + (rect.height() - size.height) / 2, size.width,
          size.height};
}

// ---- Developer routines

void CommonApi::testGetNum() {
  for (const char* sample : {"第123集", "第1-3集", "第4~6集", "预告片"}) {
    kes::Log::format("%s -> %s", sample, getNum(sample).c_str());
  }
}

// Runs the two moves after one another on text with a Chinese character in it. The first line
// logged is "012, 34567八9" and the second "012345, 67八9".
void CommonApi::testStrReplenish() {
  std::string a = "01234";
  std::string b = "567八9";
  strATailReplenishToStrBHead(2, a, b);
  kes::Log::format("%s, %s", a.c_str(), b.c_str());
  strATailReplenishFromStrBHead(3, a, b);
  kes::Log::format("%s, %s", a.c_str(), b.c_str());
}

void CommonApi::testFontHeightBySystemFont() {
  for (int size = 10; size <= 19; ++size) kes::Log::format("%d, %d", size, getFontHeightBySystemFont(size));
}

void CommonApi::testFontHeightByFont() {
  for (int size = 10; size <= 19; ++size) {
    kes::Font font = kes::Font::fontWithName("HelveticaNeue", size);
    kes::Size used = font.sizeWithText("测", kes::Size(300, 100), kes::LineBreakMode::WordWrap);
    kes::Log::format("%d, width:%f, height:%f", size, used.width, used.height);
  }
}

void CommonApi::testSplitStringToTwoLabel(kes::View& view) {
  std::string plot;
  for (int i = 0; i < 12; ++i) {
    plot += "小镇的邮差每天清晨骑车穿过山谷，把信件送到每一户人家。某天他收到一封没有地址的信，"
            "于是决定找出写信的人。";
  }
  std::shared_ptr<kes::Label> first, second;
  splitStringToTwoLabel(plot, Rect(20, 60, kSplitWidth, 300), first, second, kes::Font::systemFontOfSize(15));
  view.addSubview(first);
  // No second label means the whole text fitted into the first.
  if (!second) return;
  Rect beside = second->frame();
  // Both labels were made at the same origin, so the second is moved to the right of the first
  // with a gap of 32: 20 + 456 + 32 = 508.
  beside.origin.x = first->frame().maxX() + 32;
  second->setFrame(beside);
  view.addSubview(second);
}
