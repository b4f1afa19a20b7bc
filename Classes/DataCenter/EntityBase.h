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
// unknown class, ...) is dropped: the property keeps the value it had. A list
// property given something else is also noted (misfitListKey), so that the
// service can refuse the reply instead of taking it as an empty list.
//
// Thread: main thread only. Classes register when the program starts (before
// main) and every model is filled, archived and restored on the main run loop,
// so the class registry and the key-map cache take no lock.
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
#include "Platform/Foundation/CborWriter.h"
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
  static Factory factoryOf(const std::string& name);                            // empty when unknown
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
  // The JSON key of the first list property (an array or a list of models)
  // that filling found holding something else (an object, text, a number);
  // "" when none did. A reply whose own list is no list is a bad reply.
  const std::string& misfitListKey() const { return misfitListKey_; }
  // Sets the property that jsonKey maps to, with the conversion of its kind.
  void setField(const Json& value, const std::string& jsonKey);
  // A null element of a reply list is a missing entry: it is dropped, and
  // never the reason to drop the list. The first element that is not null,
  // or nullptr (no array, or nothing but nulls).
  static const Json* firstListEntry(const Json& list);
  // One record of class T per element of a list that is not null, kept only
  // when the first of them is a dictionary (a later element of another kind
  // gives an empty record).
  template <class T>
  static std::vector<std::shared_ptr<T>> recordsOfList(const Json& list) {
    std::vector<std::shared_ptr<T>> records;
    const Json* first = firstListEntry(list);
    if (!first || !first->is_object()) return records;
    records.reserve(list.size());
    for (const auto& element : list) {
      if (element.is_null()) continue;
      auto record = std::make_shared<T>();
      record->loadFromDic(element);
      records.push_back(std::move(record));
    }
    return records;
  }
  // Stores the model in the first model property declared with its class.
  void setEntity(const std::shared_ptr<EntityBase>& entity);
  // "externFieldDict" first, then the describe() list in order.
  std::vector<std::string> getAllPropertyArray();

  // ---- archiving ----
  // {"$class": name, property: value, ...}; null for an unregistered class.
  Json archive() const;
  // The same archive written straight into a CBOR stream, with no Json tree
  // in between (the reply cache writes it so); false, and nothing written,
  // for an unregistered class.
  bool archiveTo(kes::CborWriter& out) const;
  // A model of the archived class when that class is registered, else nullptr.
  static std::shared_ptr<EntityBase> unarchive(const Json& archived);
  void encodeWithCoder(Json& coder) const;
  void initWithCoder(const Json& coder);

  // Clears the properties that Own declares itself (not those of Parent),
  // logging each name as a debug line. How many properties Parent lists is
  // counted once per pair of classes.
  template <class Own, class Parent>
  void deallocAllProperty() {
    Own* self = static_cast<Own*>(this);
    static const size_t inherited = countProperties([self](PropertyVisitor& v) { self->Parent::describe(v); });
    clearPropertiesAfter(inherited, [self](PropertyVisitor& v) { self->Own::describe(v); });
  }

  // Keys refilled from the request parameters after loading (the service does it).
  Json externFieldDict = Json::object();

  using SubClassDict = std::vector<std::pair<std::string, std::shared_ptr<const KeyMap>>>;
  // What this instance has registered: class name -> key map (its class's
  // own map first), JSON key -> class.
  const SubClassDict& subClassDict() const;
  const std::map<std::string, std::string>& jsonKeyToClass() const;

  // What every instance of one class shares, built once per process from its
  // describe() list.
  struct ClassMaps;

 private:
  friend class EntityLoader;
  void ensureKeyMaps();
  const std::string* propertyForKey(const std::string& jsonKey) const;
  const std::string* classForKey(const std::string& jsonKey) const;
  void loadDictionary(const Json& dictionary);
  static size_t countProperties(const std::function<void(PropertyVisitor&)>& describe);
  void clearPropertiesAfter(size_t inherited, const std::function<void(PropertyVisitor&)>& own);

  const ClassMaps* classMaps_ = nullptr;   // set on first need; shared, never freed
  std::string misfitListKey_;
  SubClassDict extraMaps_;                  // maps registered on this instance
  std::map<std::string, std::string> declaredClasses_;   // nested classes declared on this instance
  // The merged views handed out by subClassDict() and jsonKeyToClass().
  mutable SubClassDict subClassView_;
  mutable std::map<std::string, std::string> jsonKeyToClassView_;
};

// Registers a model class under its own name when the program starts.
#define KES_REGISTER_ENTITY(Class) \
  [[maybe_unused]] static const bool kesRegistered##Class = (EntityBase::registerClass<Class>(#Class), true)
