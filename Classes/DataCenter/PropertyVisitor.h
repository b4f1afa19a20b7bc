// The one list of a model's properties. A model names each property once, in
// its describe(PropertyVisitor&), and every machinery that needs the list
// walks it with its own visitor: the key maps, filling from a dictionary,
// archiving and restoring for the reply cache, clearing.
//
// Kinds, as filling from a dictionary sees them:
//   text, number                 converted between each other (trimmed text,
//                                plain decimal text, text read as a number)
//   array, dictionary            the raw JSON value
//   model, models                nested models of a declared class; the
//                                fields keep their own type (shared_ptr<T>,
//                                vector<shared_ptr<T>>) through the typed
//                                fronts, and a visitor sees a list as a
//                                ModelList
//   scalar, bytes                archived and restored, never filled
// A jsonKey of nullptr means the JSON key is the property's own name.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/DataCenter/ModelList.h"
#include "Platform/Foundation/JsonValue.h"

class EntityBase;

class PropertyVisitor {
 public:
  using Json = kes::Json;
  // A property's own setter: receives the raw JSON value (never null) in
  // place of the default conversion of its kind.
  using Setter = std::function<void(const Json& value)>;

  virtual ~PropertyVisitor() = default;

  virtual void text(const char* name, std::string& value, const char* jsonKey = nullptr) = 0;
  virtual void number(const char* name, std::optional<double>& value, const char* jsonKey = nullptr) = 0;
  virtual void array(const char* name, Json& value, const char* jsonKey = nullptr) = 0;
  virtual void dictionary(const char* name, Json& value, const char* jsonKey = nullptr) = 0;
  // A dictionary under jsonKey becomes an instance of className.
  virtual void model(const char* name, std::shared_ptr<EntityBase>& value, const char* jsonKey,
                     const char* className, Setter setter = nullptr) = 0;
  // The typed front of a model property: the visitor sees a copy; what it
  // puts back is kept when it is none or a T, else the property stays as it was.
  template <class T>
    requires(std::derived_from<T, EntityBase> && !std::same_as<T, EntityBase>)
  void model(const char* name, std::shared_ptr<T>& value, const char* jsonKey, const char* className,
             Setter setter = nullptr) {
    const std::shared_ptr<EntityBase> before = value;
    std::shared_ptr<EntityBase> visited = before;
    model(name, visited, jsonKey, className, std::move(setter));
    if (visited == before) return;   // untouched, or a setter wrote the property itself
    if (!visited) {
      value.reset();
    } else if (auto typed = std::dynamic_pointer_cast<T>(visited)) {
      value = std::move(typed);
    }
  }
  // An array under jsonKey; each dictionary element becomes an instance of
  // elementClass, other elements are skipped.
  virtual void models(const char* name, ModelList& value, const char* jsonKey, const char* elementClass,
                      Setter setter = nullptr) = 0;
  // The typed front models declare their lists with: the visitor walks the
  // list through the untyped path above, and the field keeps its element type.
  template <class T>
    requires std::derived_from<T, EntityBase>
  void models(const char* name, std::vector<std::shared_ptr<T>>& value, const char* jsonKey,
              const char* elementClass, Setter setter = nullptr) {
    ModelList::Of<T> list(value);
    models(name, static_cast<ModelList&>(list), jsonKey, elementClass, std::move(setter));
  }

  virtual void scalar(const char* name, int& value) = 0;
  virtual void scalar(const char* name, bool& value) = 0;
  virtual void scalar(const char* name, double& value) = 0;
  virtual void bytes(const char* name, std::string& value) = 0;
};
