// The reply road from the text of a body to the models: parsing, the
// tolerant reads, filling every registered model from the reply's data, and
// the models' archive for the reply cache and their restore from it.
// Properties: what parses prints and parses back to the same value; no read
// throws; an archived model restores to one that archives the same again,
// also through the cache file's byte format.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Foundation/KeyedArchive.h"
#include "tests/fuzz/FuzzCheck.h"

using kes::Json;
using kes::JsonValue;
using kes::fuzz::check;

namespace {

void readTolerantly(const Json& value) {
  if (!value.is_object()) {
    JsonValue::asText(value);
    JsonValue::asInteger(value);
    JsonValue::asNumber(value);
    JsonValue::asBoolean(value);
    return;
  }
  for (const auto& [key, member] : value.items()) {
    JsonValue::text(value, key);
    JsonValue::integer(value, key);
    JsonValue::number(value, key);
    JsonValue::boolean(value, key);
    check(JsonValue::object(value, key).is_object(), "object() gives an object");
    check(JsonValue::array(value, key).is_array(), "array() gives an array");
    check(JsonValue::find(value, key) == (member.is_null() ? nullptr : &member),
          "find() finds the member, a null one as absent");
  }
}

void fillArchiveRestore(const std::string& className, const Json& data) {
  auto model = EntityBase::createInstance(className);
  check(model != nullptr, "a registered class makes a model: " + className);
  model->loadFromDic(data);
  Json archived = model->archive();
  check(!archived.is_null(), "a registered model archives: " + className);

  auto bytes = kes::KeyedArchive::encode(archived);
  check(!bytes.empty(), "the archive encodes: " + className);
  auto read = kes::KeyedArchive::decode(bytes);
  check(read && read->dump() == archived.dump(), "the cache bytes read back the same: " + className);

  auto restored = EntityBase::unarchive(*read);
  check(restored != nullptr, "an archive restores: " + className);
  check(restored->className() == className, "the restored model keeps its class: " + className);
  check(restored->archive().dump() == archived.dump(), "the restored model archives the same: " + className);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const std::vector<std::string> classes = EntityBase::registeredClassNames();
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  auto value = JsonValue::parse(text);
  if (!value) return 0;

  auto again = JsonValue::parse(value->dump());
  check(again && again->dump() == value->dump(), "the printed value parses back the same");
  readTolerantly(*value);

  // The data of an envelope, else the value itself, as the road hands it on.
  const Json* data = value->is_object() ? JsonValue::find(*value, "data") : nullptr;
  const Json& payload = data ? *data : *value;
  readTolerantly(payload);
  for (const auto& name : classes) fillArchiveRestore(name, payload);
  return 0;
}
