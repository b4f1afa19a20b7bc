// The base of every reply and record model. A subclass lists its properties
// once in describe(); that list gives the class its key map (JSON key ->
// property name, built once per process and shared by every instance), fills
// a model from a dictionary, archives it for the reply cache and restores it.
//
// Classes are known by registered names (registerClass<T>("Name")): the
// request records name their reply model that way, and only registered
// classes are ever built from a reply or from an archive.
//
// A value of a kind the property cannot hold (an array or a dictionary for a
// text or number property, text for an array, a dictionary for a model of an
// unknown class, ...) is dropped: the property keeps the value it had.
//
// Thread: a model belongs to the thread that fills it; the class registry and
// the key-map cache are guarded.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Classes/DataCenter/PropertyVisitor.h"
#include "Platform/Foundation/JsonValue.h"

class EntityBase {
 public:
  using Json = kes::Json;
  using Factory = std::function<std::shared_ptr<EntityBase>()>;

  // JSON key -> property name, and the reverse for filling property by property.
  struct KeyMap {
    std::map<std::string, std::string> keyToProperty;
    std::map<std::string, std::vector<std::string>> propertyToKeys;
  };

  EntityBase() = default;
  virtual ~EntityBase() = default;
  EntityBase(const EntityBase&) = default;
  EntityBase& operator=(const EntityBase&) = default;

  // Subclasses list their properties here, their parent's describe() first.
  virtual void describe(PropertyVisitor& v) {}

  // ---- classes by name ----
  static void registerClass(const std::string& name, std::type_index type, Factory make);
  template <class T>
  static void registerClass(const std::string& name) {
    registerClass(name, typeid(T), [] { return std::make_shared<T>(); });
  }
  static bool isRegisteredClass(const std::string& name);
  static std::vector<std::string> registeredClassNames();   // in name order
  static std::shared_ptr<EntityBase> createInstance(const std::string& name);   // nullptr when unknown
  std::string className() const;   // the registered name, "" for an unregistered class

  // ---- key maps ----
  // Registers a map under a class name; a second map under the same name
  // replaces the first.
  void addToBaseWithMapping(const std::map<std::string, std::string>& mapping, const std::string& mappingClassName);
  // A dictionary under jsonKey becomes an instance of className; the first
  // declaration of a key wins.
  void addMappingWithClassName(const std::string& className, const std::string& jsonKey);
  std::optional<std::string> getParmeFromDic(const std::string& jsonKey);
  std::optional<std::string> getClassNameFromDic(const std::string& jsonKey);

  // ---- filling ----
  // A dictionary fills the model; an array fills it from its first element
  // when that is a dictionary; anything else leaves it unchanged.
  // A subclass may replace it (and call the base for the usual filling).
  virtual EntityBase& loadFromDic(const Json& value);
  // Sets the property that jsonKey maps to, with the conversion of its kind.
  void setField(const Json& value, const std::string& jsonKey);
  // Stores the model in the first model property declared with its class.
  void setEntity(const std::shared_ptr<EntityBase>& entity);
  // "externFieldDict" first, then the describe() list in order.
  std::vector<std::string> getAllPropertyArray();

  // ---- archiving ----
  // {"$class": name, property: value, ...}; null for an unregistered class.
  Json archive() const;
  // A model of the archived class when that class is registered, else nullptr.
  static std::shared_ptr<EntityBase> unarchive(const Json& archived);
  void encodeWithCoder(Json& coder) const;
  void initWithCoder(const Json& coder);

  // Clears the properties that Own declares itself (not those of Parent),
  // logging each name.
  template <class Own, class Parent>
  void deallocAllProperty() {
    Own* self = static_cast<Own*>(this);
    clearPropertiesAfter([self](PropertyVisitor& v) { self->Parent::describe(v); },
                         [self](PropertyVisitor& v) { self->Own::describe(v); });
  }

  // Keys refilled from the request parameters after loading (the service does it).
  Json externFieldDict = Json::object();

  // What this instance has registered: class name -> key map, JSON key -> class.
  const std::vector<std::pair<std::string, std::shared_ptr<const KeyMap>>>& subClassDict() const {
    return subClassDict_;
  }
  const std::map<std::string, std::string>& jsonKeyToClass() const { return jsonKeyToClass_; }

 private:
  friend class EntityLoader;
  void ensureKeyMaps();
  const std::string* propertyForKey(const std::string& jsonKey) const;
  const std::string* classForKey(const std::string& jsonKey) const;
  void loadDictionary(const Json& dictionary);
  void clearPropertiesAfter(const std::function<void(PropertyVisitor&)>& parent,
                            const std::function<void(PropertyVisitor&)>& own);

  std::vector<std::pair<std::string, std::shared_ptr<const KeyMap>>> subClassDict_;
  std::map<std::string, std::string> jsonKeyToClass_;
  bool keyMapsReady_ = false;
};

// Registers a model class under its own name when the program starts.
#define KES_REGISTER_ENTITY(Class) \
  [[maybe_unused]] static const bool kesRegistered##Class = (EntityBase::registerClass<Class>(#Class), true)
