/*
 * Checks that JSON values survive being written as an XML property list and read back, in memory
 * and on disk. One sample value with the supported kinds feeds the round trips and also supplies
 * the document that is cut up. Hand-written documents cover forms the writer need not produce
 * itself and malformed input, which must give nullopt, not a partial value.
 */
#include "Platform/Foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Foundation/FileManager.h"
#include "TempFolder.h"

using kes::FileManager;
using kes::Json;
using kes::PropertyList;

namespace {
// Each entry has a way to go wrong: markup characters and quotes in text, a number above the
// signed 64-bit range, 0.1 which needs enough digits to come back equal, empty containers, a key
// with spaces, and bytes that are not valid text.
Json sampleValue() {
  Json value = {
      {"title", "精选 <&> \"电影\""},
      {"count", 42},
      {"negative", -7},
      {"huge", 18446744073709551615ull},
      {"ratio", 0.1},
      {"on", true},
      {"off", false},
      {"channels", Json::array({"selective", "movie", Json::array({1, 2}), Json::object()})},
      {"nested", {{"deeper", {{"key with spaces", "值"}}}, {"empty", Json::array()}}},
      {"blob", Json::binary({0x00, 0xFF, 0x10, 0x80, 0x7F})},
      {"when", PropertyList::dateValue(std::chrono::system_clock::from_time_t(1360000000))},
  };
  return value;
}
}  // namespace

TEST(PropertyList, RoundTripKeepsEveryKindChineseTextAndNesting) {
  Json value = sampleValue();
  auto back = PropertyList::fromXml(PropertyList::toXml(value));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, value);
  // Json compares 42 and 42.0 as equal, so the equality above would miss a number that changed its
  // kind.
  EXPECT_TRUE((*back)["ratio"].is_number_float());
  EXPECT_TRUE((*back)["count"].is_number_integer());
  EXPECT_EQ(PropertyList::asDate((*back)["when"]), std::chrono::system_clock::from_time_t(1360000000));
}

TEST(PropertyList, WritesTheStandardDocumentAndReadsThirdPartyForms) {
  std::string xml = PropertyList::toXml(Json{{"a", 1}});
  // rfind limited to position 0 tests whether the text starts with this header.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist", 0), 0u);
  EXPECT_NE(xml.find("<plist version=\"1.0\">"), std::string::npos);

  const char* other = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- written elsewhere -->
<plist version="1.0"><dict>
  <key>name</key><string><![CDATA[a<b]]> &#x7535;&#24433;</string>
  <key>pi</key><real> 3.5 </real>
  <key>empty</key><string/>
  <key>raw</key><data>
    AAEC
    /w==
  </data>
</dict></plist>)";
  auto value = PropertyList::fromXml(other);
  ASSERT_TRUE(value.has_value());
  // CDATA, plain text and both kinds of character reference join into one string: "a<b" from the
  // CDATA, then a space, then one character from a hex and one from a decimal reference.
  EXPECT_EQ((*value)["name"], "a<b 电影");
  EXPECT_DOUBLE_EQ((*value)["pi"].get<double>(), 3.5);
  EXPECT_EQ((*value)["empty"], "");
  // The base64 text is split over two indented lines, so whitespace inside it has to be skipped.
  EXPECT_EQ((*value)["raw"].get_binary(), (std::vector<std::uint8_t>{0, 1, 2, 0xFF}));
}

TEST(PropertyList, MalformedDocumentsAreRefused) {
  std::string good = PropertyList::toXml(sampleValue());
  // Every cut of the document short of its last tag is refused, not half read.
  for (size_t cut = 0; cut + 8 < good.size(); cut += 7) {
    EXPECT_FALSE(PropertyList::fromXml(good.substr(0, cut)).has_value()) << "cut at " << cut;
  }
  // Besides the pairs of key and value, these cover trailing characters and a number too large for
  // 64 bits, invalid base64, an unknown entity, crossed tags, an unknown element, two roots, and
  // no markup at all.
  const char* bad[] = {
      "<plist><dict><key>a</key></dict></plist>",           // key without value
      "<plist><dict><string>a</string></dict></plist>",     // value without key
      "<plist><integer>12x</integer></plist>",
      "<plist><integer>99999999999999999999</integer></plist>",
      "<plist><data>@@@@</data></plist>",
      "<plist><string>a &bogus; b</string></plist>",
      "<plist><array><string>a</array></string></plist>",
      "<plist><unknown/></plist>",
      "<plist><true/></plist><plist><true/></plist>",
      "not xml at all",
  };
  for (const char* text : bad) EXPECT_FALSE(PropertyList::fromXml(text).has_value()) << text;
  std::string nested;
  // 100000 arrays are opened and none closed; the reader must refuse them without running out of
  // stack.
  for (int i = 0; i < 100000; ++i) nested += "<array>";
  EXPECT_FALSE(PropertyList::fromXml("<plist>" + nested).has_value());
}

TEST(PropertyList, FileRoundTripAndCutOffFileReadsAsAbsent) {
  TempFolder temp;
  std::string path = temp.file("Preferences/settings.plist");
  // Made beforehand, so the test does not depend on write() creating parent folders.
  ASSERT_TRUE(FileManager::createDirectories(temp.file("Preferences")));
  ASSERT_TRUE(PropertyList::write(path, sampleValue()));
  EXPECT_EQ(PropertyList::read(path), sampleValue());

  std::string bytes = *FileManager::readFile(path);
  ASSERT_TRUE(FileManager::writeFileAtomically(path, bytes.substr(0, bytes.size() / 2)));
  EXPECT_FALSE(PropertyList::read(path).has_value());
  EXPECT_FALSE(PropertyList::read(temp.file("missing.plist")).has_value());
}
