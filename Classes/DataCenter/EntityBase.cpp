#include "Classes/DataCenter/EntityBase.h"

#include <charconv>
#include <cstring>
#include <mutex>
#include <system_error>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/TextTrim.h"

namespace {

using Json = kes::Json;

struct ClassRegistry {
  std::mutex mutex;
  std::map<std::string, EntityBase::Factory> factories;
  std::map<std::type_index, std::string> names;
  // Per class: the key map and the nested classes its describe() declares.
  struct Maps {
    std::shared_ptr<const EntityBase::KeyMap> keyMap;
    std::vector<std::pair<std::string, std::string>> nestedClasses;   // JSON key, class name
  };
  std::map<std::type_index, Maps> maps;
};

ClassRegistry& registry() {
  static ClassRegistry* shared = new ClassRegistry();   // never freed: models outlive statics
  return *shared;
}

const char* keyOf(const char* name, const char* jsonKey) { return jsonKey ? jsonKey : name; }

// Leading and trailing spaces and tabs; line breaks stay.
std::string trimmed(const std::string& text) { return kes::TextTrim::trim(text, " \t"); }

// A number as plain decimal text: 7 -> "7", 8.5 -> "8.5", never an exponent.
std::string plainDecimal(const Json& number) {
  if (number.is_number_integer()) {
    return number.is_number_unsigned() ? std::to_string(number.get<unsigned long long>())
                                       : std::to_string(number.get<long long>());
  }
  if (number.is_boolean()) return number.get<bool>() ? "1" : "0";
  double value = number.get<double>();
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
  if (result.ec != std::errc()) return std::to_string(value);
  return std::string(buffer, result.ptr);
}

// Text read as a decimal number; nullopt when it is no number at all.
std::optional<double> decimalNumber(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  if (begin == end) return std::nullopt;
  char first = *begin == '-' && begin + 1 != end ? begin[1] : *begin;
  if (!(first == '.' || (first >= '0' && first <= '9'))) return std::nullopt;   // no "inf", "nan"
  double value = 0;
  auto result = std::from_chars(begin, end, value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

// Collects the key map and the nested-class declarations of one class.
class KeyMapBuilder : public PropertyVisitor {
 public:
  EntityBase::KeyMap map;
  std::vector<std::pair<std::string, std::string>> nested;

  void text(const char* n, std::string&, const char* k) override { add(n, k); }
  void number(const char* n, std::optional<double>&, const char* k) override { add(n, k); }
  void array(const char* n, Json&, const char* k) override { add(n, k); }
  void dictionary(const char* n, Json&, const char* k) override { add(n, k); }
  void model(const char* n, std::shared_ptr<EntityBase>&, const char* k, const char* cls, Setter) override {
    add(n, k);
    if (cls) nested.emplace_back(keyOf(n, k), cls);
  }
  void models(const char* n, std::vector<std::shared_ptr<EntityBase>>&, const char* k, const char*,
              Setter) override {
    add(n, k);
  }
  void scalar(const char* n, int&) override { add(n, nullptr); }
  void scalar(const char* n, bool&) override { add(n, nullptr); }
  void scalar(const char* n, double&) override { add(n, nullptr); }
  void bytes(const char* n, std::string&) override { add(n, nullptr); }

 private:
  // The first property that claims a key keeps it.
  void add(const char* name, const char* jsonKey) {
    std::string key = keyOf(name, jsonKey);
    if (map.keyToProperty.emplace(key, name).second) map.propertyToKeys[name].push_back(key);
  }
};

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
  void models(const char* n, std::vector<std::shared_ptr<EntityBase>>&, const char*, const char*,
              Setter) override {
    names.push_back(n);
  }
  void scalar(const char* n, int&) override { names.push_back(n); }
  void scalar(const char* n, bool&) override { names.push_back(n); }
  void scalar(const char* n, double&) override { names.push_back(n); }
  void bytes(const char* n, std::string&) override { names.push_back(n); }
};

class Encoder : public PropertyVisitor {
 public:
  explicit Encoder(Json& coder) : coder_(coder) {}
  void text(const char* n, std::string& value, const char*) override { coder_[n] = value; }
  void number(const char* n, std::optional<double>& value, const char*) override {
    if (value) coder_[n] = *value;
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
    if (!archived.is_null()) coder_[n] = std::move(archived);
  }
  void models(const char* n, std::vector<std::shared_ptr<EntityBase>>& value, const char*, const char*,
              Setter) override {
    Json list = Json::array();
    for (const auto& item : value) {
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
    coder_[n] = Json::binary(std::vector<std::uint8_t>(value.begin(), value.end()));
  }

 private:
  Json& coder_;
};

// Restores what the archive holds under each name; a missing value or one of
// another kind leaves the property as it is.
class Decoder : public PropertyVisitor {
 public:
  explicit Decoder(const Json& coder) : coder_(coder) {}
  void text(const char* n, std::string& value, const char*) override {
    if (const Json* v = find(n); v && v->is_string()) value = v->get<std::string>();
  }
  void number(const char* n, std::optional<double>& value, const char*) override {
    if (const Json* v = find(n); v && v->is_number()) value = v->get<double>();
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
  void models(const char* n, std::vector<std::shared_ptr<EntityBase>>& value, const char*, const char*,
              Setter) override {
    const Json* v = find(n);
    if (!v || !v->is_array()) return;
    value.clear();
    for (const auto& item : *v) {
      if (auto restored = EntityBase::unarchive(item)) value.push_back(std::move(restored));
    }
  }
  void scalar(const char* n, int& value) override {
    if (const Json* v = find(n); v && v->is_number_integer()) value = v->get<int>();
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
  void models(const char* n, std::vector<std::shared_ptr<EntityBase>>& value, const char*, const char*,
              Setter) override {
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
    if (seen++ < skip_) return false;
    kes::Log::format("%s", name);
    return true;
  }
  size_t skip_;
};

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
  void models(const char*, std::vector<std::shared_ptr<EntityBase>>&, const char*, const char*, Setter) override {}
  void scalar(const char*, int&) override {}
  void scalar(const char*, bool&) override {}
  void scalar(const char*, double&) override {}
  void bytes(const char*, std::string&) override {}

 private:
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
  EntityLoader(EntityBase& owner, const Json& dictionary, const std::string* onlyProperty = nullptr)
      : owner_(owner), dictionary_(dictionary), only_(onlyProperty) {}

  void text(const char* n, std::string& field, const char*) override {
    each(n, [&](const std::string&, const Json& v) {
      if (v.is_string()) field = trimmed(v.get_ref<const std::string&>());
      else if (v.is_number() || v.is_boolean()) field = plainDecimal(v);
    });
  }
  void number(const char* n, std::optional<double>& field, const char*) override {
    each(n, [&](const std::string&, const Json& v) {
      if (v.is_number()) field = v.get<double>();
      else if (v.is_boolean()) field = v.get<bool>() ? 1.0 : 0.0;
      else if (v.is_string()) field = decimalNumber(trimmed(v.get_ref<const std::string&>()));
    });
  }
  void array(const char* n, Json& field, const char*) override {
    each(n, [&](const std::string&, const Json& v) {
      if (v.is_array()) field = v;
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
      if (setter) return setter(v);
      if (!v.is_object()) return;
      const std::string* cls = owner_.classForKey(key);
      if (!cls) return;
      if (auto nested = EntityBase::createInstance(*cls)) {
        nested->loadFromDic(v);
        field = std::move(nested);
      }
    });
  }
  void models(const char* n, std::vector<std::shared_ptr<EntityBase>>& field, const char*, const char* elementClass,
              Setter setter) override {
    each(n, [&](const std::string&, const Json& v) {
      if (setter) return setter(v);
      if (!v.is_array() || !elementClass || !EntityBase::isRegisteredClass(elementClass)) return;
      std::vector<std::shared_ptr<EntityBase>> list;
      list.reserve(v.size());
      for (const auto& element : v) {
        if (!element.is_object()) continue;
        auto item = EntityBase::createInstance(elementClass);
        item->loadFromDic(element);
        list.push_back(std::move(item));
      }
      field = std::move(list);
    });
  }
  // Scalars and bytes are never filled from a dictionary.
  void scalar(const char*, int&) override {}
  void scalar(const char*, bool&) override {}
  void scalar(const char*, double&) override {}
  void bytes(const char*, std::string&) override {}

 private:
  template <class Apply>
  void each(const char* name, Apply apply) {
    if (only_ && *only_ != name) return;
    for (const auto& level : owner_.subClassDict_) {
      auto keys = level.second->propertyToKeys.find(name);
      if (keys == level.second->propertyToKeys.end()) continue;
      for (const auto& key : keys->second) {
        const std::string* property = owner_.propertyForKey(key);
        if (!property || *property != name) continue;   // an earlier map claims the key
        auto value = dictionary_.find(key);
        if (value == dictionary_.end() || value->is_null()) continue;
        apply(key, *value);
      }
    }
  }

  EntityBase& owner_;
  const Json& dictionary_;
  const std::string* only_;
};

void EntityBase::registerClass(const std::string& name, std::type_index type, Factory make) {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.factories[name] = std::move(make);
  r.names.insert_or_assign(type, name);
}

bool EntityBase::isRegisteredClass(const std::string& name) {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.factories.count(name) != 0;
}

std::vector<std::string> EntityBase::registeredClassNames() {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::vector<std::string> names;
  for (const auto& entry : r.factories) names.push_back(entry.first);
  return names;
}

std::shared_ptr<EntityBase> EntityBase::createInstance(const std::string& name) {
  Factory make;
  {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.factories.find(name);
    if (it == r.factories.end()) return nullptr;
    make = it->second;
  }
  return make();
}

std::string EntityBase::className() const {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.names.find(typeid(*this));
  return it == r.names.end() ? std::string() : it->second;
}

void EntityBase::addToBaseWithMapping(const std::map<std::string, std::string>& mapping,
                                      const std::string& mappingClassName) {
  auto map = std::make_shared<KeyMap>();
  for (const auto& [key, property] : mapping) {
    map->keyToProperty[key] = property;
    map->propertyToKeys[property].push_back(key);
  }
  for (auto& level : subClassDict_) {
    if (level.first == mappingClassName) {
      level.second = std::move(map);
      return;
    }
  }
  subClassDict_.emplace_back(mappingClassName, std::move(map));
}

void EntityBase::addMappingWithClassName(const std::string& className, const std::string& jsonKey) {
  jsonKeyToClass_.emplace(jsonKey, className);   // an existing declaration stays
}

std::optional<std::string> EntityBase::getParmeFromDic(const std::string& jsonKey) {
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
  for (const auto& level : subClassDict_) {
    auto it = level.second->keyToProperty.find(jsonKey);
    if (it != level.second->keyToProperty.end()) return &it->second;
  }
  return nullptr;
}

const std::string* EntityBase::classForKey(const std::string& jsonKey) const {
  auto it = jsonKeyToClass_.find(jsonKey);
  return it == jsonKeyToClass_.end() ? nullptr : &it->second;
}

// The class's own map comes from its describe() list, built once per process
// and shared; each instance registers it the first time it needs a map.
void EntityBase::ensureKeyMaps() {
  if (keyMapsReady_) return;
  keyMapsReady_ = true;
  std::shared_ptr<const KeyMap> keyMap;
  std::vector<std::pair<std::string, std::string>> nested;
  {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.maps.find(typeid(*this));
    if (it == r.maps.end()) {
      KeyMapBuilder builder;
      describe(builder);
      ClassRegistry::Maps maps{std::make_shared<const KeyMap>(std::move(builder.map)), std::move(builder.nested)};
      it = r.maps.emplace(typeid(*this), std::move(maps)).first;
    }
    keyMap = it->second.keyMap;
    nested = it->second.nestedClasses;
  }
  std::string name = className();
  if (name.empty()) name = typeid(*this).name();
  bool replaced = false;
  for (auto& level : subClassDict_) {
    if (level.first == name) {
      level.second = keyMap;
      replaced = true;
    }
  }
  if (!replaced) subClassDict_.insert(subClassDict_.begin(), {name, keyMap});
  for (const auto& [key, cls] : nested) addMappingWithClassName(cls, key);
}

EntityBase& EntityBase::loadFromDic(const Json& value) {
  if (value.is_array()) {
    if (!value.empty() && value.front().is_object()) loadDictionary(value.front());
  } else if (value.is_object()) {
    loadDictionary(value);
  }
  return *this;
}

void EntityBase::loadDictionary(const Json& dictionary) {
  ensureKeyMaps();
  EntityLoader loader(*this, dictionary);
  describe(loader);
}

void EntityBase::setField(const Json& value, const std::string& jsonKey) {
  if (value.is_null() || value.is_binary() || value.is_discarded()) {
    kes::Log::format("%s", value.type_name());
    return;
  }
  ensureKeyMaps();
  const std::string* property = propertyForKey(jsonKey);
  if (!property) return;
  std::string name = *property;
  Json single = Json::object();
  single[jsonKey] = value;
  EntityLoader loader(*this, single, &name);
  describe(loader);
}

void EntityBase::setEntity(const std::shared_ptr<EntityBase>& entity) {
  if (!entity) return;
  EntitySetter setter(entity, entity->className());
  describe(setter);
}

std::vector<std::string> EntityBase::getAllPropertyArray() {
  NameCollector collector;
  collector.names.push_back("externFieldDict");
  describe(collector);
  return collector.names;
}

Json EntityBase::archive() const {
  std::string name = className();
  if (name.empty()) return nullptr;
  Json coder = Json::object();
  coder["$class"] = name;
  encodeWithCoder(coder);
  return coder;
}

std::shared_ptr<EntityBase> EntityBase::unarchive(const Json& archived) {
  if (!archived.is_object()) return nullptr;
  auto cls = archived.find("$class");
  if (cls == archived.end() || !cls->is_string()) return nullptr;
  auto model = createInstance(cls->get<std::string>());
  if (model) model->initWithCoder(archived);
  return model;
}

void EntityBase::encodeWithCoder(Json& coder) const {
  coder["externFieldDict"] = externFieldDict;
  Encoder encoder(coder);
  const_cast<EntityBase*>(this)->describe(encoder);   // describe() only hands out references; nothing changes
}

void EntityBase::initWithCoder(const Json& coder) {
  if (auto extern_ = coder.find("externFieldDict"); extern_ != coder.end() && extern_->is_object()) {
    externFieldDict = *extern_;
  }
  Decoder decoder(coder);
  describe(decoder);
}

void EntityBase::clearPropertiesAfter(const std::function<void(PropertyVisitor&)>& parent,
                                      const std::function<void(PropertyVisitor&)>& own) {
  Clearer counter(SIZE_MAX);
  parent(counter);
  Clearer clearer(counter.seen);
  own(clearer);
}
