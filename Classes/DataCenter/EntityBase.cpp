/*
 * Fills, archives, restores and clears models through one list: a class's describe() hands its
 * properties to a PropertyVisitor, and the visitors here do the work. A load runs from loadFromDic
 * through ensureKeyMaps, which must come first because EntityLoader matches JSON keys against the
 * class's maps, into a walk that may create and load nested models. The registry turns names into
 * factories, for nested models and archives, and types into names. The maps of a class are built
 * once and shared by its instances without a lock.
 */
#include "Classes/DataCenter/EntityBase.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <system_error>
#include <unordered_map>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/TextTrim.h"

// One class's describe() list in digested form. It is not changed once built, so instances can
// share it through plain pointers.
struct EntityBase::ClassMaps {
  std::string name;   // the registered name, or the type's own when it has none
  std::shared_ptr<const KeyMap> keyMap;
  std::map<std::string, std::string> nestedClasses;   // JSON key -> class; the first declaration kept
  // In describe() order, the JSON keys each property is filled from.
  std::vector<std::vector<std::string>> keysByProperty;
  // Every such key once, in the order of the dictionary's own keys, with the
  // property it fills: a reply dictionary is matched against it in one walk.
  std::vector<std::pair<std::string, size_t>> sortedKeys;
};

namespace {

using Json = kes::Json;

// Filled when the program starts (before main); read and extended by the
// models of the main thread.
struct ClassRegistry {
  std::map<std::string, EntityBase::Factory> factories;
  std::map<std::type_index, std::string> names;
  // Entries are not erased here, so the addresses kept by instances and by classMapsOf stay valid.
  std::map<std::type_index, std::unique_ptr<const EntityBase::ClassMaps>> maps;
};

ClassRegistry& registry() {
  static ClassRegistry* shared = new ClassRegistry();   // never freed: models outlive statics
  return *shared;
}

// A property without a JSON key of its own is filled from the key that equals its name.
const char* keyOf(const char* name, const char* jsonKey) { return jsonKey ? jsonKey : name; }

// Leading and trailing spaces and tabs; line breaks stay.
std::string trimmed(const std::string& text) { return kes::TextTrim::trim(text, " \t"); }

// A number as plain decimal text: 7 -> "7", 8.5 -> "8.5", never an exponent.
std::string plainDecimal(const Json& number) {
  if (number.is_number_integer()) {
    // Unsigned values are told apart because one above the signed 64-bit range would come out
    // negative through long long.
    return number.is_number_unsigned() ? std::to_string(number.get<unsigned long long>())
                                       : std::to_string(number.get<long long>());
  }
  if (number.is_boolean()) return number.get<bool>() ? "1" : "0";
  double value = number.get<double>();
  // Large enough for every finite double in fixed form: the largest has 309 digits, and the
  // smallest need about 324 decimals.
  char buffer[400];
  // Without a precision, to_chars writes the shortest digits that read back as the same double, so
  // 0.1 gives "0.1" and not a long tail.
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
  if (result.ec != std::errc()) return std::to_string(value);
  return std::string(buffer, result.ptr);
}

// Text read as a decimal number; nullopt when it is no number at all.
std::optional<double> decimalNumber(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars does not accept a leading plus, so "+5" is read from the 5 on.
  if (begin != end && *begin == '+') ++begin;
  if (begin == end) return std::nullopt;
  // Looks past a minus to the character behind it, so "-.5" is let through and "-inf" is not.
  char first = *begin == '-' && begin + 1 != end ? begin[1] : *begin;
  if (!(first == '.' || (first >= '0' && first <= '9'))) return std::nullopt;   // no "inf", "nan"
  double value = 0;
  auto result = std::from_chars(begin, end, value, std::chars_format::general);
  // The whole text must be used up: "12 kg" stops at the space and gives none, as does "1e999",
  // which is out of range.
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

// Collects the key map, the nested-class declarations and the keys of each
// property of one class.
class KeyMapBuilder : public PropertyVisitor {
 public:
  EntityBase::KeyMap map;
  std::map<std::string, std::string> nested;
  std::vector<std::vector<std::string>> keysByProperty;

  void text(const char* n, std::string&, const char* k) override { add(n, k); }
  void number(const char* n, std::optional<double>&, const char* k) override { add(n, k); }
  void array(const char* n, Json&, const char* k) override { add(n, k); }
  void dictionary(const char* n, Json&, const char* k) override { add(n, k); }
  void model(const char* n, std::shared_ptr<EntityBase>&, const char* k, const char* cls, Setter) override {
    add(n, k);
    // Only single models declare a class for their key; a list gets its element class straight
    // from describe() when it is loaded. The first declaration for a key stays.
    if (cls) nested.emplace(keyOf(n, k), cls);
  }
  void models(const char* n, ModelList&, const char* k, const char*, Setter) override { add(n, k); }
  void scalar(const char* n, int&) override { add(n, nullptr); }
  void scalar(const char* n, bool&) override { add(n, nullptr); }
  void scalar(const char* n, double&) override { add(n, nullptr); }
  void bytes(const char* n, std::string&) override { add(n, nullptr); }

 private:
  // The first property that claims a key keeps it.
  void add(const char* name, const char* jsonKey) {
    std::string key = keyOf(name, jsonKey);
    // An entry is added even when the key is already taken, so positions here equal positions in
    // describe(), which EntityLoader counts. Two properties that both ask for "id" give {{"id"},
    // {}}.
    keysByProperty.emplace_back();
    if (map.keyToProperty.emplace(key, name).second) {
      map.propertyToKeys[name].push_back(key);
      keysByProperty.back().push_back(key);
    }
  }
};

// The maps of an entity's class: built the first time the process meets the
// class, then found through a table keyed by type.
const EntityBase::ClassMaps& classMapsOf(EntityBase& entity) {
  const std::type_info& type = typeid(entity);
  // Remembers the last class met, which spares the lookup when many models of one class are loaded
  // in a row. A different address for the same type only costs the slower path.
  static const std::type_info* lastType = nullptr;
  static const EntityBase::ClassMaps* lastMaps = nullptr;
  if (lastType == &type) return *lastMaps;
  static std::unordered_map<std::type_index, const EntityBase::ClassMaps*> known;
  auto found = known.find(type);
  if (found == known.end()) {
    auto& r = registry();
    auto it = r.maps.find(type);
    if (it == r.maps.end()) {
      KeyMapBuilder builder;
      // Run on the entity at hand just to learn names and keys; the builder ignores the values.
      entity.describe(builder);
      auto maps = std::make_unique<EntityBase::ClassMaps>();
      auto name = r.names.find(type);
      // A class that is not registered can still be loaded under this stand-by name, but
      // className() stays empty for it and it is not archived.
      maps->name = name == r.names.end() ? type.name() : name->second;
      maps->keyMap = std::make_shared<const EntityBase::KeyMap>(std::move(builder.map));
      maps->nestedClasses = std::move(builder.nested);
      maps->keysByProperty = std::move(builder.keysByProperty);
      // Ties each key to the position of its property: for properties b and a, in that order, the
      // sorted list becomes (a, 1), (b, 0).
      for (size_t i = 0; i < maps->keysByProperty.size(); ++i) {
        for (const auto& key : maps->keysByProperty[i]) maps->sortedKeys.emplace_back(key, i);
      }
      // matchKeys only moves forward, so the keys must ascend as they do in the dictionary;
      // otherwise it would step over matches.
      std::sort(maps->sortedKeys.begin(), maps->sortedKeys.end());
      it = r.maps.emplace(type, std::move(maps)).first;
    }
    found = known.emplace(type, it->second.get()).first;
  }
  lastType = &type;
  lastMaps = found->second;
  return *lastMaps;
}

// Gathers one name per property in describe() order, so the length of the list is also the
// property count.
class NameCollector : public PropertyVisitor {
 public:
  std::vector<std::string> names;
  void text(const char* n, std::string&, const char*) override { names.push_back(n); }
  void number(const char* n, std::optional<double>&, const char*) override { names.push_back(n); }
  void array(const char* n, Json&, const char*) override { names.push_back(n); }
  void dictionary(const char* n, Json&, const char*) override { names.push_back(n); }
  void model(const char* n, std::shared_ptr<EntityBase>&, const char*, const char*, Setter) override {
    names.push_back(n);
  }
  void models(const char* n, ModelList&, const char*, const char*, Setter) override { names.push_back(n); }
  void scalar(const char* n, int&) override { names.push_back(n); }
  void scalar(const char* n, bool&) override { names.push_back(n); }
  void scalar(const char* n, double&) override { names.push_back(n); }
  void bytes(const char* n, std::string&) override { names.push_back(n); }
};

// Stores values under property names and not JSON keys, so an archive still fits after a JSON key
// changes, but a renamed property no longer finds its value.
class Encoder : public PropertyVisitor {
 public:
  explicit Encoder(Json& coder) : coder_(coder) {}
  void text(const char* n, std::string& value, const char*) override { coder_[n] = value; }
  // A number without a value is kept as null: a property whose class gives
  // it a value must restore without one too.
  void number(const char* n, std::optional<double>& value, const char*) override {
    coder_[n] = value ? Json(*value) : Json(nullptr);
  }
  void array(const char* n, Json& value, const char*) override {
    if (!value.is_null()) coder_[n] = value;
  }
  void dictionary(const char* n, Json& value, const char*) override {
    if (!value.is_null()) coder_[n] = value;
  }
  void model(const char* n, std::shared_ptr<EntityBase>& value, const char*, const char*, Setter) override {
    if (!value) return;
    Json archived = value->archive();
    // A model of an unregistered class archives to null and is left out, since unarchive could not
    // create it again.
    if (!archived.is_null()) coder_[n] = std::move(archived);
  }
  void models(const char* n, ModelList& value, const char*, const char*, Setter) override {
    Json list = Json::array();
    for (size_t i = 0; i < value.size(); ++i) {
      auto item = value.at(i);
      // Empty items and those of unregistered classes are dropped, so the archived list can be
      // shorter than the model's.
      if (!item) continue;
      Json archived = item->archive();
      if (!archived.is_null()) list.push_back(std::move(archived));
    }
    coder_[n] = std::move(list);
  }
  void scalar(const char* n, int& value) override { coder_[n] = value; }
  void scalar(const char* n, bool& value) override { coder_[n] = value; }
  void scalar(const char* n, double& value) override { coder_[n] = value; }
  void bytes(const char* n, std::string& value) override {
    // The bytes need not be valid UTF-8, which JSON text requires, so they are stored as binary.
    coder_[n] = Json::binary(std::vector<std::uint8_t>(value.begin(), value.end()));
  }

 private:
  Json& coder_;
};

// Encoder's twin that writes each property straight into a CBOR map.
class StreamEncoder : public PropertyVisitor {
 public:
  explicit StreamEncoder(kes::CborWriter& out) : out_(out) {}
  void text(const char* n, std::string& value, const char*) override {
    out_.text(n);
    out_.text(value);
  }
  void number(const char* n, std::optional<double>& value, const char*) override {
    out_.text(n);
    if (value) {
      out_.number(*value);
    } else {
      out_.null();
    }
  }
  void array(const char* n, Json& value, const char*) override { json(n, value); }
  void dictionary(const char* n, Json& value, const char*) override { json(n, value); }
  void model(const char* n, std::shared_ptr<EntityBase>& value, const char*, const char*, Setter) override {
    // Tested before the name is written: archiveTo writes nothing for an unregistered class, and a
    // name without a value would upset the pairs of the map.
    if (!value || value->className().empty()) return;
    out_.text(n);
    value->archiveTo(out_);
  }
  void models(const char* n, ModelList& value, const char*, const char*, Setter) override {
    out_.text(n);
    // Opened without a count, so empty or unregistered items can be passed over; end() closes the
    // list.
    out_.beginArray();
    for (size_t i = 0; i < value.size(); ++i)
      if (auto item = value.at(i)) item->archiveTo(out_);
    out_.end();
  }
  void scalar(const char* n, int& value) override {
    out_.text(n);
    out_.integer(value);
  }
  void scalar(const char* n, bool& value) override {
    out_.text(n);
    out_.boolean(value);
  }
  void scalar(const char* n, double& value) override {
    out_.text(n);
    out_.number(value);
  }
  void bytes(const char* n, std::string& value) override {
    out_.text(n);
    out_.bytes(value);
  }

 private:
  void json(const char* n, const Json& value) {
    // Must also come before the name. As in Encoder, a null list or dictionary leaves no entry and
    // so restores as whatever the class starts with.
    if (value.is_null()) return;
    out_.text(n);
    out_.json(value);
  }
  kes::CborWriter& out_;
};

// Restores what the archive holds under each name, a null number as none; a
// missing value or one of another kind leaves the property as it is.
class Decoder : public PropertyVisitor {
 public:
  explicit Decoder(const Json& coder) : coder_(coder) {}
  void text(const char* n, std::string& value, const char*) override {
    if (const Json* v = find(n); v && v->is_string()) value = v->get<std::string>();
  }
  void number(const char* n, std::optional<double>& value, const char*) override {
    const Json* v = find(n);
    if (v && v->is_number()) value = v->get<double>();
    if (v && v->is_null()) value.reset();
  }
  void array(const char* n, Json& value, const char*) override {
    if (const Json* v = find(n); v && v->is_array()) value = *v;
  }
  void dictionary(const char* n, Json& value, const char*) override {
    if (const Json* v = find(n); v && v->is_object()) value = *v;
  }
  void model(const char* n, std::shared_ptr<EntityBase>& value, const char*, const char*, Setter) override {
    if (const Json* v = find(n)) {
      if (auto restored = EntityBase::unarchive(*v)) value = std::move(restored);
    }
  }
  void models(const char* n, ModelList& value, const char*, const char*, Setter) override {
    const Json* v = find(n);
    if (!v || !v->is_array()) return;
    std::vector<std::shared_ptr<EntityBase>> restored;
    restored.reserve(v->size());
    // An item that cannot be restored is passed to assign() as a null entry and not dropped here.
    for (const auto& item : *v) restored.push_back(EntityBase::unarchive(item));
    value.assign(std::move(restored));
  }
  void scalar(const char* n, int& value) override {
    // An integer for which asInt has no result becomes 0; it does not leave the property as it
    // was.
    if (const Json* v = find(n); v && v->is_number_integer()) value = kes::JsonValue::asInt(*v).value_or(0);
  }
  void scalar(const char* n, bool& value) override {
    if (const Json* v = find(n); v && v->is_boolean()) value = v->get<bool>();
  }
  void scalar(const char* n, double& value) override {
    if (const Json* v = find(n); v && v->is_number()) value = v->get<double>();
  }
  void bytes(const char* n, std::string& value) override {
    if (const Json* v = find(n); v && v->is_binary()) value.assign(v->get_binary().begin(), v->get_binary().end());
  }

 private:
  // The pointer reaches into the archive and lasts no longer than it. A stored null gives a
  // pointer to that null, which number() tells apart from a missing name.
  const Json* find(const char* name) const {
    auto it = coder_.find(name);
    return it == coder_.end() ? nullptr : &*it;
  }
  const Json& coder_;
};

// Counts properties, then clears every one after the first `skip`.
class Clearer : public PropertyVisitor {
 public:
  explicit Clearer(size_t skip) : skip_(skip) {}
  size_t seen = 0;
  void text(const char* n, std::string& value, const char*) override {
    if (take(n)) value.clear();
  }
  void number(const char* n, std::optional<double>& value, const char*) override {
    if (take(n)) value.reset();
  }
  void array(const char* n, Json& value, const char*) override {
    if (take(n)) value = nullptr;
  }
  void dictionary(const char* n, Json& value, const char*) override {
    if (take(n)) value = nullptr;
  }
  void model(const char* n, std::shared_ptr<EntityBase>& value, const char*, const char*, Setter) override {
    if (take(n)) value.reset();
  }
  void models(const char* n, ModelList& value, const char*, const char*, Setter) override {
    if (take(n)) value.clear();
  }
  void scalar(const char* n, int& value) override {
    if (take(n)) value = 0;
  }
  void scalar(const char* n, bool& value) override {
    if (take(n)) value = false;
  }
  void scalar(const char* n, double& value) override {
    if (take(n)) value = 0;
  }
  void bytes(const char* n, std::string& value) override {
    if (take(n)) value.clear();
  }

 private:
  bool take(const char* name) {
    // With skip 2, the first two calls see 0 and 1 and are let off, and the third sees 2 and is
    // cleared. The count goes on in both cases.
    if (seen++ < skip_) return false;
    if (kes::Log::debugEnabled()) kes::Log::format("%s", name);
    return true;
  }
  size_t skip_;
};

// Puts a ready model into the first model property whose declared class name equals the model's
// own. The match is by exact name, so a property declared with a parent class is passed over.
class EntitySetter : public PropertyVisitor {
 public:
  EntitySetter(const std::shared_ptr<EntityBase>& entity, std::string className)
      : entity_(entity), className_(std::move(className)) {}
  void text(const char*, std::string&, const char*) override {}
  void number(const char*, std::optional<double>&, const char*) override {}
  void array(const char*, Json&, const char*) override {}
  void dictionary(const char*, Json&, const char*) override {}
  void model(const char*, std::shared_ptr<EntityBase>& value, const char*, const char* cls, Setter) override {
    if (done_ || !cls || className_ != cls) return;
    value = entity_;
    done_ = true;
  }
  void models(const char*, ModelList&, const char*, const char*, Setter) override {}
  void scalar(const char*, int&) override {}
  void scalar(const char*, bool&) override {}
  void scalar(const char*, double&) override {}
  void bytes(const char*, std::string&) override {}

 private:
  // A reference, so the setter must not outlive the pointer it was given; setEntity uses both
  // within one call.
  const std::shared_ptr<EntityBase>& entity_;
  std::string className_;
  bool done_ = false;
};

}  // namespace

// Fills each property from the keys that map to it, in declaration order, so
// a property listed earlier (a section's type) is set before later ones.
// Only one property is touched when `onlyProperty` is set (setField).
class EntityLoader : public PropertyVisitor {
 public:
  // Chooses between two ways of finding values. With no maps added to the instance, the class's
  // own map is matched against the dictionary once, up front. With added maps classMaps_ stays
  // null and each() looks up key by key, since several maps may then name keys for one property.
  EntityLoader(EntityBase& owner, const Json& dictionary, const std::string* onlyProperty = nullptr)
      : owner_(owner), dictionary_(dictionary), only_(onlyProperty),
        classMaps_(owner.extraMaps_.empty() ? owner.classMaps_ : nullptr) {
    if (classMaps_) matchKeys();
  }

  void text(const char* n, std::string& field, const char*) override {
    // Numbers and booleans become text, so 7 and "7" fill the field alike and true gives "1". A
    // list or dictionary leaves the field as it is.
    each(n, [&](const std::string&, const Json& v) {
      if (v.is_string()) field = trimmed(v.get_ref<const std::string&>());
      else if (v.is_number() || v.is_boolean()) field = plainDecimal(v);
    });
  }
  void number(const char* n, std::optional<double>& field, const char*) override {
    // Text that is no number clears the field, while a list or dictionary leaves it: "12.5" gives
    // 12.5, "n/a" gives no value.
    each(n, [&](const std::string&, const Json& v) {
      if (v.is_number()) field = v.get<double>();
      else if (v.is_boolean()) field = v.get<bool>() ? 1.0 : 0.0;
      else if (v.is_string()) field = decimalNumber(trimmed(v.get_ref<const std::string&>()));
    });
  }
  void array(const char* n, Json& field, const char*) override {
    each(n, [&](const std::string& key, const Json& v) {
      if (v.is_array()) field = v;
      else noteMisfitList(key);
    });
  }
  void dictionary(const char* n, Json& field, const char*) override {
    each(n, [&](const std::string& key, const Json& v) {
      // A dictionary under a key with a declared class is meant to become a model.
      if (v.is_object() && !owner_.classForKey(key)) field = v;
    });
  }
  void model(const char* n, std::shared_ptr<EntityBase>& field, const char*, const char*, Setter setter) override {
    each(n, [&](const std::string& key, const Json& v) {
      // A setter takes over entirely: it gets the raw value, of whatever kind, and the field is
      // not touched here.
      if (setter) return setter(v);
      if (!v.is_object()) return;
      // Looked up by key and not taken from describe(), so that a class declared on the instance
      // counts too.
      const std::string* cls = owner_.classForKey(key);
      if (!cls) return;
      if (auto nested = EntityBase::createInstance(*cls)) {
        // The nested model fills its own nested models in the same way, and is put into the field
        // only when it is complete.
        nested->loadFromDic(v);
        field = std::move(nested);
      }
    });
  }
  void models(const char* n, ModelList& field, const char*, const char* elementClass, Setter setter) override {
    each(n, [&](const std::string& key, const Json& v) {
      // Comes before the setter, so a misfit is noted for lists with a setter as well.
      if (!v.is_array()) noteMisfitList(key);
      if (setter) return setter(v);
      if (!v.is_array() || !elementClass) return;
      // Fetched once for the whole list, which saves a registry lookup per element.
      EntityBase::Factory make = EntityBase::factoryOf(elementClass);
      if (!make) return;
      std::vector<std::shared_ptr<EntityBase>> list;
      list.reserve(v.size());
      for (const auto& element : v) {
        // Anything but a dictionary is skipped, so a list of a dictionary, a null and another
        // dictionary gives two models.
        if (!element.is_object()) continue;
        auto item = make();
        item->loadFromDic(element);
        list.push_back(std::move(item));
      }
      // Replaces the whole list, so an empty array empties it; a value that is no list, or an
      // unknown class, has returned earlier and keeps the old content.
      field.assign(std::move(list));
    });
  }
  // Scalars and bytes are never filled from a dictionary.
  void scalar(const char*, int&) override { ++index_; }
  void scalar(const char*, bool&) override { ++index_; }
  void scalar(const char*, double&) override { ++index_; }
  void bytes(const char*, std::string&) override { ++index_; }

 private:
  template <class Apply>
  void each(const char* name, Apply apply) {
    // Counted before the name is tested, so properties passed over by setField keep their
    // positions too.
    size_t index = index_++;
    if (only_ && *only_ != name) return;
    // A slot is filled only through a key of its own property. One whose key was claimed by an
    // earlier property has an empty slot, so front() is not called on its empty key list.
    if (classMaps_ && index < classMaps_->keysByProperty.size()) {
      // Only the class's own map, which gives each property one key at most.
      if (const Json* value = slots_[index]) apply(classMaps_->keysByProperty[index].front(), *value);
      return;
    }
    const EntityBase::SubClassDict levels = owner_.subClassDict();   // propertyForKey rebuilds the view
    for (const auto& level : levels) {
      auto keys = level.second->propertyToKeys.find(name);
      if (keys == level.second->propertyToKeys.end()) continue;
      // Each key that is present is applied in turn, so a later one overwrites an earlier one:
      // with "name" and "title" both mapped to one text property and both in the reply, the title
      // stays. A missing or null key changes nothing.
      for (const auto& key : keys->second) {
        const std::string* property = owner_.propertyForKey(key);
        if (!property || *property != name) continue;   // an earlier map claims the key
        auto value = dictionary_.find(key);
        if (value == dictionary_.end() || value->is_null()) continue;
        apply(key, *value);
      }
    }
  }

  // Walks the dictionary's keys and the class's sorted keys side by side,
  // keeping for each property the value (not null) under its key.
  void matchKeys() {
    size_t properties = classMaps_->keysByProperty.size();
    // Up to 32 properties fit the array inside the loader and need no allocation; a larger class
    // uses the vector.
    if (properties > inlineSlots_.size()) {
      extraSlots_.assign(properties, nullptr);
      slots_ = extraSlots_.data();
    }
    // get_ref throws on any other kind of value; loadFromDic and setField hand in dictionaries
    // only.
    const auto& object = dictionary_.get_ref<const Json::object_t&>();
    auto entry = object.begin();
    // Neither side goes back. With reply keys a, c, d and class keys b, c, the step for b moves
    // entry from a to c without a match, and the step for c then fills its slot.
    for (const auto& [key, property] : classMaps_->sortedKeys) {
      while (entry != object.end() && entry->first < key) ++entry;
      // The reply has no keys left, so the remaining class keys are missing from it.
      if (entry == object.end()) break;
      if (entry->first == key && !entry->second.is_null()) slots_[property] = &entry->second;
    }
  }

  void noteMisfitList(const std::string& key) {
    // Keeps the first misfit only; later ones do not overwrite it.
    if (owner_.misfitListKey_.empty()) owner_.misfitListKey_ = key;
  }

  EntityBase& owner_;
  const Json& dictionary_;
  const std::string* only_;
  const EntityBase::ClassMaps* classMaps_;
  std::array<const Json*, 32> inlineSlots_{};   // most classes have fewer properties
  std::vector<const Json*> extraSlots_;
  // Points into this very object, so a copied loader would go on using the slots of the original.
  const Json** slots_ = inlineSlots_.data();
  size_t index_ = 0;
};

void EntityBase::registerClass(const std::string& name, std::type_index type, Factory make) {
  auto& r = registry();
  // Registering a name again replaces its factory. A type registered under two names can be
  // created by both, but className() gives the later one.
  r.factories[name] = std::move(make);
  // The class maps copy this name when they are built, so a type has to be registered before its
  // first load.
  r.names.insert_or_assign(type, name);
}

bool EntityBase::isRegisteredClass(const std::string& name) {
  auto& r = registry();
  return r.factories.count(name) != 0;
}

// An unknown name gives an empty Factory, so callers test the result before they call it.
EntityBase::Factory EntityBase::factoryOf(const std::string& name) {
  auto& r = registry();
  auto it = r.factories.find(name);
  return it == r.factories.end() ? Factory() : it->second;
}

std::vector<std::string> EntityBase::registeredClassNames() {
  auto& r = registry();
  std::vector<std::string> names;
  for (const auto& entry : r.factories) names.push_back(entry.first);
  return names;
}

std::shared_ptr<EntityBase> EntityBase::createInstance(const std::string& name) {
  Factory make = factoryOf(name);
  return make ? make() : nullptr;
}

// typeid looks at the actual class, so a subclass that is not registered itself gives "" and not
// its parent's name. The archive methods take "" as a sign that the model could not be restored,
// and write nothing.
std::string EntityBase::className() const {
  auto& r = registry();
  auto it = r.names.find(typeid(*this));
  return it == r.names.end() ? std::string() : it->second;
}

void EntityBase::addToBaseWithMapping(const std::map<std::string, std::string>& mapping,
                                      const std::string& mappingClassName) {
  auto map = std::make_shared<KeyMap>();
  for (const auto& [key, property] : mapping) {
    map->keyToProperty[key] = property;
    // Several keys may lead to one property: {"id": "uid", "userId": "uid"} gives uid both keys,
    // in the sorted order of the mapping.
    map->propertyToKeys[property].push_back(key);
  }
  for (auto& level : extraMaps_) {
    // A replaced level keeps its place in the list. The place matters, since propertyForKey takes
    // the first level that knows a key.
    if (level.first == mappingClassName) {
      level.second = std::move(map);
      return;
    }
  }
  extraMaps_.emplace_back(mappingClassName, std::move(map));
}

void EntityBase::addMappingWithClassName(const std::string& className, const std::string& jsonKey) {
  // An existing declaration stays, the class's own ones included.
  if (classMaps_ && classMaps_->nestedClasses.count(jsonKey)) return;
  // Until the instance has taken its class maps only declaredClasses_ is checked, and an entry
  // made here comes first in classForKey.
  declaredClasses_.emplace(jsonKey, className);
}

// Rebuilds one member on each call, with the class's own map first and added maps behind it in the
// order they were added. The result is overwritten by the next call, so a loop whose body may call
// this again has to run over a copy.
const EntityBase::SubClassDict& EntityBase::subClassDict() const {
  subClassView_.clear();
  bool replaced = false;
  // An added map that bears the class's own name stands in for the class's map, which is then left
  // out.
  for (const auto& level : extraMaps_) replaced = replaced || (classMaps_ && level.first == classMaps_->name);
  if (classMaps_ && !replaced) subClassView_.emplace_back(classMaps_->name, classMaps_->keyMap);
  subClassView_.insert(subClassView_.end(), extraMaps_.begin(), extraMaps_.end());
  return subClassView_;
}

const std::map<std::string, std::string>& EntityBase::jsonKeyToClass() const {
  jsonKeyToClassView_ = declaredClasses_;
  // insert does not overwrite, so a declaration on the instance outranks the class's own, as in
  // classForKey.
  if (classMaps_) jsonKeyToClassView_.insert(classMaps_->nestedClasses.begin(), classMaps_->nestedClasses.end());
  return jsonKeyToClassView_;
}

std::optional<std::string> EntityBase::getParmeFromDic(const std::string& jsonKey) {
  // Takes the class maps if need be, so a lookup works on a model that was never loaded.
  ensureKeyMaps();
  const std::string* property = propertyForKey(jsonKey);
  return property ? std::optional<std::string>(*property) : std::nullopt;
}

std::optional<std::string> EntityBase::getClassNameFromDic(const std::string& jsonKey) {
  ensureKeyMaps();
  const std::string* cls = classForKey(jsonKey);
  return cls ? std::optional<std::string>(*cls) : std::nullopt;
}

const std::string* EntityBase::propertyForKey(const std::string& jsonKey) const {
  // Without added maps the class's map answers alone, and the view need not be rebuilt.
  if (extraMaps_.empty() && classMaps_) {
    auto it = classMaps_->keyMap->keyToProperty.find(jsonKey);
    return it == classMaps_->keyMap->keyToProperty.end() ? nullptr : &it->second;
  }
  for (const auto& level : subClassDict()) {
    auto it = level.second->keyToProperty.find(jsonKey);
    // The string belongs to the KeyMap and not to the view, so the pointer survives a rebuild of
    // the view but not the release of that map.
    if (it != level.second->keyToProperty.end()) return &it->second;
  }
  return nullptr;
}

const std::string* EntityBase::classForKey(const std::string& jsonKey) const {
  if (auto it = declaredClasses_.find(jsonKey); it != declaredClasses_.end()) return &it->second;
  // No class maps have been taken yet, so only the instance's own declarations can answer.
  if (!classMaps_) return nullptr;
  auto it = classMaps_->nestedClasses.find(jsonKey);
  return it == classMaps_->nestedClasses.end() ? nullptr : &it->second;
}

// The class's own maps come from its describe() list, built once per process
// and shared; an instance takes them the first time it needs a map. A map
// registered on the instance under its class's name before then gives way.
void EntityBase::ensureKeyMaps() {
  if (classMaps_) return;
  classMaps_ = &classMapsOf(*this);
  if (extraMaps_.empty()) return;
  // Happens only when the class maps are first taken. A map added under the class's name
  // afterwards stays and replaces the class's own in subClassDict.
  std::erase_if(extraMaps_, [this](const auto& level) { return level.first == classMaps_->name; });
}

// Leading nulls are passed over: a null followed by a dictionary gives the dictionary. An empty
// list, or one of nulls alone, gives nullptr.
const Json* EntityBase::firstListEntry(const Json& list) {
  if (!list.is_array()) return nullptr;
  for (const auto& element : list) {
    if (!element.is_null()) return &element;
  }
  return nullptr;
}

EntityBase& EntityBase::loadFromDic(const Json& value) {
  if (value.is_array()) {
    // Only the first entry that is not null counts: a list of 5 and then a dictionary loads
    // nothing. Values of other kinds leave the model as it was.
    if (const Json* first = firstListEntry(value); first && first->is_object()) loadDictionary(*first);
  } else if (value.is_object()) {
    loadDictionary(value);
  }
  return *this;
}

void EntityBase::loadDictionary(const Json& dictionary) {
  ensureKeyMaps();
  misfitListKey_.clear();   // a model filled again tells of the new reply only
  // The loader keeps pointers into the dictionary, which must therefore stay unchanged until
  // describe() returns.
  EntityLoader loader(*this, dictionary);
  describe(loader);
}

void EntityBase::setField(const Json& value, const std::string& jsonKey) {
  if (value.is_null() || value.is_binary() || value.is_discarded()) {
    // Such a value is logged by its type name and dropped, so this method cannot be used to clear
    // a property.
    kes::Log::format("%s", value.type_name());
    return;
  }
  ensureKeyMaps();
  const std::string* property = propertyForKey(jsonKey);
  if (!property) return;
  // Copied, as the pointer lasts only as long as the map it came from.
  std::string name = *property;
  // A dictionary of one entry lets the usual loader convert the value: 5 for the key "age" is
  // loaded as {"age": 5}, into the one property that "age" maps to.
  Json single = Json::object();
  single[jsonKey] = value;
  EntityLoader loader(*this, single, &name);
  describe(loader);
}

void EntityBase::setEntity(const std::shared_ptr<EntityBase>& entity) {
  // Null is ignored, so an existing nested model cannot be removed this way.
  if (!entity) return;
  EntitySetter setter(entity, entity->className());
  describe(setter);
}

std::vector<std::string> EntityBase::getAllPropertyArray() {
  NameCollector collector;
  // Added by hand ahead of the names that describe() reports; the archive methods write this field
  // separately too.
  collector.names.push_back("externFieldDict");
  describe(collector);
  return collector.names;
}

Json EntityBase::archive() const {
  std::string name = className();
  if (name.empty()) return nullptr;
  Json coder = Json::object();
  // unarchive picks the factory by this entry; without it the archive cannot be turned back into a
  // model.
  coder["$class"] = name;
  encodeWithCoder(coder);
  return coder;
}

// Writes the same kind of entries as archive() without building the tree in between. False means
// that nothing was written, so a caller that writes a name first has to check className() before
// it.
bool EntityBase::archiveTo(kes::CborWriter& out) const {
  const std::string name = className();
  if (name.empty()) return false;
  out.beginMap();
  out.text("$class");
  out.text(name);
  out.text("externFieldDict");
  out.json(externFieldDict);
  StreamEncoder encoder(out);
  const_cast<EntityBase*>(this)->describe(encoder);   // describe() only hands out references; nothing changes
  out.end();
  return true;
}

// Gives nullptr when the value is no dictionary, has no text under "$class" or names an
// unregistered class. Missing properties are no failure: the model comes back with what its
// constructor set.
std::shared_ptr<EntityBase> EntityBase::unarchive(const Json& archived) {
  if (!archived.is_object()) return nullptr;
  auto cls = archived.find("$class");
  if (cls == archived.end() || !cls->is_string()) return nullptr;
  auto model = createInstance(cls->get<std::string>());
  if (model) model->initWithCoder(archived);
  return model;
}

void EntityBase::encodeWithCoder(Json& coder) const {
  // Written even when null; initWithCoder accepts only a dictionary, so a null is not restored.
  coder["externFieldDict"] = externFieldDict;
  Encoder encoder(coder);
  const_cast<EntityBase*>(this)->describe(encoder);   // describe() only hands out references; nothing changes
}

// Lays the archived values over what the model already holds, so a property that the archive does
// not know keeps its initial value.
void EntityBase::initWithCoder(const Json& coder) {
  if (auto extern_ = coder.find("externFieldDict"); extern_ != coder.end() && extern_->is_object()) {
    externFieldDict = *extern_;
  }
  Decoder decoder(coder);
  describe(decoder);
}

// Takes the list to count as a function, so a part of a class's properties can be counted by
// itself, for instance to get the number that clearPropertiesAfter skips.
size_t EntityBase::countProperties(const std::function<void(PropertyVisitor&)>& describe) {
  NameCollector collector;
  describe(collector);
  return collector.names.size();
}

// With inherited 3 and five properties reported by own, the fourth and fifth are cleared; if
// inherited reaches the total, nothing is. Cleared means empty, zero, false or no value, and not
// the initial value that the class may give.
void EntityBase::clearPropertiesAfter(size_t inherited, const std::function<void(PropertyVisitor&)>& own) {
  Clearer clearer(inherited);
  own(clearer);
}
