/*
 * Turns a record into one line of log text. EntityDescription::of() hands a new FieldWriter to the
 * record's describe(), which calls back with its fields, and then puts the class name in front. A
 * field holding another record goes through of() again, so each nested record gets its own writer
 * and braces. Records must not lead back to themselves, or this recursion would not end.
 */
#include "Classes/UI/MainView/Model/EntityDescription.h"

#include <charconv>

#include "Classes/DataCenter/EntityBase.h"

namespace {

using kes::Json;

constexpr const char* kNone = "(null)";

// Gives the shortest digits that read back as the same double: 12.0 becomes "12", where
// to_string() would give "12.000000".
std::string shortestDecimal(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::to_string(value);
}

std::string describeOrNone(const std::shared_ptr<EntityBase>& entity) {
  return entity ? EntityDescription::of(*entity) : kNone;
}

// Writes "name=value" for each field, joined by "; ".
class FieldWriter : public PropertyVisitor {
 public:
  std::string fields;

  void text(const char* n, std::string& value, const char*) override { add(n, value); }
  void number(const char* n, std::optional<double>& value, const char*) override {
    add(n, value ? shortestDecimal(*value) : kNone);
  }
  void array(const char* n, Json& value, const char*) override { add(n, value.is_null() ? kNone : value.dump()); }
  void dictionary(const char* n, Json& value, const char*) override {
    add(n, value.is_null() ? kNone : value.dump());
  }
  void model(const char* n, std::shared_ptr<EntityBase>& value, const char*, const char*, Setter) override {
    add(n, describeOrNone(value));
  }
  void models(const char* n, ModelList& value, const char*, const char*, Setter) override {
    std::string list;
    // describeOrNone() never returns an empty text, so list is empty only before the first item.
    // One record and one null give "(Item {mid=1}, (null))".
    for (size_t i = 0; i < value.size(); ++i) list += (list.empty() ? "" : ", ") + describeOrNone(value.at(i));
    add(n, "(" + list + ")");
  }
  void scalar(const char* n, int& value) override { add(n, std::to_string(value)); }
  void scalar(const char* n, bool& value) override { add(n, value ? "1" : "0"); }
  void scalar(const char* n, double& value) override { add(n, shortestDecimal(value)); }
  void bytes(const char* n, std::string& value) override { add(n, std::to_string(value.size()) + " bytes"); }

 private:
  void add(const char* name, const std::string& value) {
    if (!fields.empty()) fields += "; ";
    fields += std::string(name) + "=" + value;
  }
};

}  // namespace

std::string EntityDescription::of(const EntityBase& entity) {
  FieldWriter writer;
  const_cast<EntityBase&>(entity).describe(writer);   // describe() only hands out references; nothing changes
  return entity.className() + " {" + writer.fields + "}";
}
