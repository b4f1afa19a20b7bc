// Filling, key maps and archiving of the reply-model base.
#include <gtest/gtest.h>

#include "Classes/DataCenter/EntityBase.h"

#include <climits>

#include "Platform/Foundation/KeyedArchive.h"
#include "Platform/Foundation/Log.h"
#include "tests/DataCenter/DataCenterTestSupport.h"

namespace {

using kes::Json;
using roadtest::RoadSampleItem;
using roadtest::RoadSampleModel;

class EntityBaseTest : public ::testing::Test {
 protected:
  // Runs before each test, so the same names are registered repeatedly in one process. Nested
  // models and unarchiving find their classes by these names.
  void SetUp() override { roadtest::registerSampleModels(); }
};

TEST_F(EntityBaseTest, ConvertsValuesToTheDeclaredKind) {
  struct Case {
    const char* json;
    std::string wantTitle;
    // An empty optional means that the value could not be read as a number and the score stays
    // unset.
    std::optional<double> wantScore;
  };
  // Text loses spaces and tabs at both ends but keeps an inner line break. Numbers become text
  // without an exponent, so 1e20 gives all 21 digits, and true becomes "1". In the other direction
  // " 12 " gives 12 and "1e3" gives 1000, while "twelve" and "inf" give no score.
  const Case cases[] = {
      {R"({"page_title": "  \t精选 \t", "score": " 12 "})", "精选", 12},
      {R"({"page_title": " a\nb ", "score": "twelve"})", "a\nb", std::nullopt},
      {R"({"page_title": 7, "score": 8.5})", "7", 8.5},
      {R"({"page_title": 8.5, "score": "-0.5"})", "8.5", -0.5},
      {R"({"page_title": 100000000000000000000.0, "score": "1e3"})", "100000000000000000000", 1000},
      {R"({"page_title": true, "score": false})", "1", 0},
      {R"({"page_title": "x", "score": "inf"})", "x", std::nullopt},
  };
  for (const auto& c : cases) {
    // A fresh model for each case, so no score from an earlier row can pass for the result of this
    // one.
    RoadSampleModel model;
    model.loadFromDic(Json::parse(c.json));
    EXPECT_EQ(model.title, c.wantTitle) << c.json;
    EXPECT_EQ(model.score, c.wantScore) << c.json;
  }
}

TEST_F(EntityBaseTest, NullsWrongKindsScalarsAndUnmappedKeysLeaveTheModelAlone) {
  RoadSampleModel model;
  // The properties start with values so that "left alone" can be told from "cleared".
  model.title = "kept";
  model.score = 3;
  model.tags = Json::array({"old"});
  model.count = 4;
  // count, flag and blob get values of a fitting kind and are still ignored: scalar and bytes
  // properties take no part in filling from a reply. The title is mapped to page_title, so a key
  // called title finds nothing.
  model.loadFromDic(Json::parse(R"({
      "page_title": null, "score": [1], "tags": "not an array", "extra": [1, 2],
      "count": 9, "flag": true, "blob": "bytes", "title": "the property name is no key here",
      "unknown": "x"})"));
  EXPECT_EQ(model.title, "kept");
  EXPECT_EQ(model.score, 3);
  EXPECT_EQ(model.tags, Json::array({"old"}));
  EXPECT_TRUE(model.extra.is_null());
  EXPECT_EQ(model.count, 4);
  EXPECT_FALSE(model.flag);
  EXPECT_TRUE(model.blob.empty());
}

// A model filled again tells of the list its latest dictionary got wrong.
TEST_F(EntityBaseTest, TheMisfitListIsThatOfTheLatestFill) {
  RoadSampleModel model;
  model.loadFromDic(Json::parse(R"({"tags": "a, b"})"));
  // The text under tags is not split into a list; the key is remembered as one whose value should
  // have been an array.
  EXPECT_EQ(model.misfitListKey(), "tags");
  model.loadFromDic(Json::parse(R"({"tags": ["a"]})"));
  // A good fill empties the note again, so the result speaks of the last loadFromDic call and not
  // of the model's whole life.
  EXPECT_EQ(model.misfitListKey(), "");
}

TEST_F(EntityBaseTest, ArraysLoadTheirFirstDictionaryOnly) {
  RoadSampleModel model;
  // An empty array has no first element and changes nothing.
  model.loadFromDic(Json::array());
  EXPECT_TRUE(model.title.empty());
  model.loadFromDic(Json::parse(R"([{"page_title": "first"}, {"page_title": "second"}])"));
  EXPECT_EQ(model.title, "first");
  // Only the first element is looked at. Here it is text, so the dictionary behind it is not
  // searched for and the title stays "first".
  model.loadFromDic(Json::parse(R"(["text", {"page_title": "second"}])"));
  model.loadFromDic(Json("a string"));
  EXPECT_EQ(model.title, "first");
}

TEST_F(EntityBaseTest, BuildsNestedModelsOfDeclaredClasses) {
  RoadSampleModel model;
  // Nested models are filled by the same rules as the outer one: the number 12 becomes the text
  // "12" and the name loses its outer spaces.
  model.loadFromDic(Json::parse(R"({
      "detail": {"mid": 12, "name": " 名字 "},
      "media_list": [{"mid": "a"}, "skipped", {"mid": "b"}],
      "tags": ["x"], "extra": {"k": 1}})"));
  auto detail = std::dynamic_pointer_cast<RoadSampleItem>(model.detail);
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->mid, "12");
  EXPECT_EQ(detail->name, "名字");
  // The text between the two dictionaries is dropped without leaving a gap, so three entries give
  // two items and "b" moves to index 1.
  ASSERT_EQ(model.items.size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<RoadSampleItem>(model.items[1])->mid, "b");
  // Array and dictionary properties keep their JSON as it came, without converting the elements.
  EXPECT_EQ(model.tags, Json::array({"x"}));
  EXPECT_EQ(model.extra, Json::parse(R"({"k": 1})"));
}

// Two properties claim one key with different classes: the first declaration
// gives both the property and the class.
class DoubleDeclaration : public EntityBase {
 public:
  std::shared_ptr<EntityBase> first;
  std::shared_ptr<EntityBase> second;
  void describe(PropertyVisitor& v) override {
    v.model("first", first, "node", "RoadSampleItem");
    v.model("second", second, "node", "RoadSampleModel");
  }
};

TEST_F(EntityBaseTest, FirstDeclarationOfAKeyWins) {
  DoubleDeclaration model;
  model.loadFromDic(Json::parse(R"({"node": {"mid": "m"}})"));
  EXPECT_TRUE(std::dynamic_pointer_cast<RoadSampleItem>(model.first));
  // The second property gets nothing at all, not even a copy, because the key already belongs to
  // the first.
  EXPECT_FALSE(model.second);
  EXPECT_EQ(model.getClassNameFromDic("node"), "RoadSampleItem");
  EXPECT_EQ(model.getParmeFromDic("node"), "first");
  EXPECT_EQ(model.getParmeFromDic("nothing"), std::nullopt);

  // A mapping added after the fill does not override the class either: the entry already there
  // wins.
  model.addMappingWithClassName("RoadSampleModel", "node");
  EXPECT_EQ(model.getClassNameFromDic("node"), "RoadSampleItem");
}

TEST_F(EntityBaseTest, NestedClassThatIsNotRegisteredStoresNothing) {
  class Orphan : public EntityBase {
   public:
    std::shared_ptr<EntityBase> child;
    void describe(PropertyVisitor& v) override { v.model("child", child, nullptr, "NoSuchEntity"); }
  } model;
  // The class name cannot be looked up, so no object is made; child stays null instead of holding
  // a plain EntityBase.
  model.loadFromDic(Json::parse(R"({"child": {"mid": "m"}})"));
  EXPECT_FALSE(model.child);
}

TEST_F(EntityBaseTest, KeyMapIsBuiltOncePerClass) {
  RoadSampleModel a, b;
  // Even an empty dictionary makes the model look up its key map, which is all this test needs.
  a.loadFromDic(Json::object());
  b.loadFromDic(Json::object());
  ASSERT_EQ(a.subClassDict().size(), 1u);
  EXPECT_EQ(a.subClassDict()[0].first, "RoadSampleModel");
  // Compares addresses, not contents: both instances must share one map object, so a change to it
  // would show in every model of the class.
  EXPECT_EQ(a.subClassDict()[0].second.get(), b.subClassDict()[0].second.get());
  EXPECT_EQ(a.subClassDict()[0].second->keyToProperty.at("page_title"), "title");
}

TEST_F(EntityBaseTest, ExtraMapsAreSearchedAndReplacedByClassName) {
  RoadSampleModel model;
  // The extra map works beside the class's own one and leads from a JSON key to a property name.
  model.addToBaseWithMapping({{"headline", "title"}}, "Extra");
  model.loadFromDic(Json::parse(R"({"headline": "from the extra map"})"));
  EXPECT_EQ(model.title, "from the extra map");
  // Using the name "Extra" again replaces the whole map instead of merging, so headline is unknown
  // afterwards.
  model.addToBaseWithMapping({{"caption", "title"}}, "Extra");
  EXPECT_EQ(model.getParmeFromDic("headline"), std::nullopt);
  EXPECT_EQ(model.getParmeFromDic("caption"), "title");
}

TEST_F(EntityBaseTest, SetFieldConvertsOneProperty) {
  RoadSampleModel model;
  model.setField(Json(" 5 "), "score");
  // The second argument is the JSON key, not the property name: title is reached as page_title.
  // The value is converted as in a full fill, and an unmapped key is ignored.
  model.setField(Json(5), "page_title");
  model.setField(Json("ignored"), "not mapped");
  EXPECT_EQ(model.score, 5);
  EXPECT_EQ(model.title, "5");
}

TEST_F(EntityBaseTest, ArchiveRestoresEveryPropertyAndNoKeyMaps) {
  RoadSampleModel model;
  model.loadFromDic(Json::parse(R"({"page_title": "t", "score": 2.5, "tags": [1, "two"], "extra": {"a": null},
                                    "detail": {"mid": "d"}, "media_list": [{"mid": "1"}, {"mid": "2"}]})"));
  // Set by hand, because loadFromDic does not fill scalar and bytes properties although the
  // archive stores them.
  model.count = 3;
  model.flag = true;
  // The explicit length keeps the leading zero byte, which would otherwise end the string at once.
  model.blob = std::string("\0\x01\xff", 3);
  model.externFieldDict = Json{{"page", 2}};

  auto restored = std::dynamic_pointer_cast<RoadSampleModel>(EntityBase::unarchive(model.archive()));
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->title, "t");
  EXPECT_EQ(restored->score, 2.5);
  EXPECT_EQ(restored->tags, model.tags);
  EXPECT_EQ(restored->extra, model.extra);
  EXPECT_EQ(std::dynamic_pointer_cast<RoadSampleItem>(restored->detail)->mid, "d");
  ASSERT_EQ(restored->items.size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<RoadSampleItem>(restored->items[1])->mid, "2");
  EXPECT_EQ(restored->count, 3);
  EXPECT_TRUE(restored->flag);
  EXPECT_EQ(restored->blob, model.blob);
  EXPECT_EQ(restored->externFieldDict, model.externFieldDict);
  // Key maps are not archived, and restoring goes by property names, so an unarchived model has
  // none.
  EXPECT_TRUE(restored->subClassDict().empty());
  EXPECT_TRUE(restored->jsonKeyToClass().empty());
}

// The reply cache writes the archive straight from the model: it must read
// back as the very dictionary archive() builds, for every kind of property,
// an unset number, an unregistered nested model and a null list entry.
TEST_F(EntityBaseTest, TheStreamedArchiveReadsBackAsTheBuiltOne) {
  // Has no registered name, so it has no archive of its own; inside a model it stands for a nested
  // record that cannot be written.
  struct Unregistered : EntityBase {};
  RoadSampleModel model;
  model.loadFromDic(Json::parse(R"({"page_title": "片名", "tags": [1, "two", 2.5], "extra": {"a": null},
                                    "detail": {"mid": "d"}, "media_list": [{"mid": "1"}, {"mid": "2"}]})"));
  // Too large for a two-byte CBOR integer, so the wider negative form is used.
  model.count = -70000;
  model.flag = true;
  model.blob = std::string("\0\x01\xff", 3);
  model.externFieldDict = Json{{"page", 2}};
  model.items.push_back(nullptr);
  model.items.push_back(std::make_shared<Unregistered>());
  // Covers no number at all, a fraction that a float would round differently from a double, and a
  // value beyond the range of a float.
  for (std::optional<double> score : {std::optional<double>(), std::optional<double>(0.1), std::optional<double>(1e300)}) {
    model.score = score;
    const std::string streamed = kes::KeyedArchive::encode([&](kes::CborWriter& out) { model.archiveTo(out); });
    const auto decoded = kes::KeyedArchive::decode(streamed);
    ASSERT_TRUE(decoded);
    // Compares the decoded dictionary with archive(), not bytes with bytes, so the two writers may
    // differ in layout but not in meaning.
    EXPECT_EQ(*decoded, model.archive()) << decoded->dump();
  }
  model.detail = std::make_shared<Unregistered>();
  EXPECT_EQ(*kes::KeyedArchive::decode(kes::KeyedArchive::encode([&](kes::CborWriter& out) { model.archiveTo(out); })),
            model.archive());
  std::string nothing;
  kes::CborWriter out(nothing);
  // An unregistered model reports false and leaves the output untouched; half a record would spoil
  // the stream around it.
  EXPECT_FALSE(Unregistered().archiveTo(out));
  EXPECT_TRUE(nothing.empty());
}

TEST_F(EntityBaseTest, ArchivedIntsOutsideTheIntRangeAreClamped) {
  struct Case {
    Json stored;
    int want;
  };
  // INT_MAX is 2147483647, so 3000000000 stops there. The unsigned 18446744073709551615 would be
  // -1 if read as a signed 64-bit number; it has to end at INT_MAX all the same.
  for (const Case& c : {Case{Json(3000000000LL), INT_MAX}, Case{Json(-3000000000LL), INT_MIN},
                        Case{Json(18446744073709551615ull), INT_MAX}, Case{Json(12), 12}}) {
    Json archived = RoadSampleModel().archive();
    archived["count"] = c.stored;
    // Goes through encoded bytes so that the number arrives in the form the decoder gives it, as
    // it would from a file.
    auto restored = std::dynamic_pointer_cast<RoadSampleModel>(
        EntityBase::unarchive(*kes::KeyedArchive::decode(kes::KeyedArchive::encode(archived))));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->count, c.want) << c.stored.dump();
  }
}

TEST_F(EntityBaseTest, OnlyRegisteredClassesAreRestored) {
  EXPECT_FALSE(EntityBase::unarchive(Json{{"$class", "NoSuchEntity"}, {"title", "x"}}));
  EXPECT_FALSE(EntityBase::unarchive(Json::array()));
  EXPECT_FALSE(EntityBase::unarchive(Json{{"$class", 3}}));

  // Starts from a valid archive and damages two entries: a bad property is lost alone, and the
  // rest of the model is still restored.
  Json archived = RoadSampleModel().archive();
  archived["detail"] = Json{{"$class", "NoSuchEntity"}};
  archived["title"] = Json::array();   // another kind than the property's
  auto restored = std::dynamic_pointer_cast<RoadSampleModel>(EntityBase::unarchive(archived));
  ASSERT_TRUE(restored);
  EXPECT_FALSE(restored->detail);
  EXPECT_TRUE(restored->title.empty());

  class Unregistered : public EntityBase {};
  // Without a registered name there is nothing to restore by, so the archive is null.
  EXPECT_TRUE(Unregistered().archive().is_null());
}

TEST_F(EntityBaseTest, PropertyListStartsWithTheBaseField) {
  RoadSampleItem item;
  // The order is that of the describe calls, after the base's own field.
  EXPECT_EQ(item.getAllPropertyArray(), (std::vector<std::string>{"externFieldDict", "mid", "name"}));
}

class DerivedItem : public RoadSampleItem {
 public:
  std::string vinf;
  // The parent's describe has to be called, otherwise mid and name would drop out of this class's
  // properties.
  void describe(PropertyVisitor& v) override {
    RoadSampleItem::describe(v);
    v.text("vinf", vinf);
  }
};

TEST_F(EntityBaseTest, DeallocClearsOnlyTheClassOwnPropertiesAndLogsThemAtDebugLevel) {
  for (auto level : {kes::Log::Level::Info, kes::Log::Level::Debug}) {
    roadtest::LogCapture log;
    kes::Log::setLevel(level);
    DerivedItem item;
    item.mid = "m";
    item.vinf = "v";
    // The two classes mark the range: properties DerivedItem adds are cleared, and those
    // RoadSampleItem already describes are left. So vinf is emptied and mid keeps "m".
    item.deallocAllProperty<DerivedItem, RoadSampleItem>();
    // The level is global, so it goes back to Info before the checks and before later tests.
    kes::Log::setLevel(kes::Log::Level::Info);
    EXPECT_EQ(item.mid, "m");
    EXPECT_TRUE(item.vinf.empty());
    EXPECT_EQ(log.contains("vinf"), level == kes::Log::Level::Debug);
  }
}

TEST_F(EntityBaseTest, SetEntityFillsTheFirstPropertyOfThatClass) {
  RoadSampleModel model;
  auto item = std::make_shared<RoadSampleItem>();
  model.setEntity(item);
  // The match is by the class name declared in describe; the C++ type of detail is only EntityBase
  // and would fit any model.
  EXPECT_EQ(model.detail, item);
  model.setEntity(std::make_shared<RoadSampleModel>());   // no property of that class
  EXPECT_EQ(model.detail, item);
}

// Typed properties take back only records of their own class: an archive (a
// reply cache file) may name any class or hold a null where a record was.
class TypedHolder : public EntityBase {
 public:
  std::shared_ptr<RoadSampleItem> detail;
  std::vector<std::shared_ptr<RoadSampleItem>> items;
  void describe(PropertyVisitor& v) override {
    v.model("detail", detail, nullptr, "RoadSampleItem");
    v.models("items", items, nullptr, "RoadSampleItem");
  }
};

TEST_F(EntityBaseTest, TypedPropertiesRestoreOnlyRecordsOfTheirClass) {
  // Gives the archived form of an item, including its class name, as a cache file would hold it.
  auto item = [](const char* mid) {
    RoadSampleItem record;
    record.mid = mid;
    return record.archive();
  };
  const Json otherClass = RoadSampleModel().archive();
  TypedHolder holder;
  holder.detail = std::make_shared<RoadSampleItem>();
  // A value in place beforehand shows that a refused record does not clear the property.
  holder.detail->mid = "kept";
  // Of the five list entries, the model of another class, the null and the unknown class are
  // dropped. The two items remain in their order, so "b" moves from index 4 to 1.
  holder.initWithCoder(Json{{"detail", otherClass},
                            {"items", Json::array({item("a"), otherClass, nullptr, Json{{"$class", "NoSuchEntity"}},
                                                   item("b")})}});
  EXPECT_EQ(holder.detail->mid, "kept");
  ASSERT_EQ(holder.items.size(), 2u);
  EXPECT_EQ(holder.items[0]->mid, "a");
  EXPECT_EQ(holder.items[1]->mid, "b");

  // An empty array is a valid value and empties the list, unlike a record of the wrong class,
  // which changes nothing.
  holder.initWithCoder(Json{{"detail", item("d")}, {"items", Json::array()}});
  EXPECT_EQ(holder.detail->mid, "d");
  EXPECT_TRUE(holder.items.empty());
}

}  // namespace
