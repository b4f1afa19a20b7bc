/*
 * Turns the hot-apps reply into a PopAppEntity in two steps that share request.returnStruct:
 * readEnvelope stores the list there, and createEntityByRequestEntity reads flag and address from
 * it.
 */
#include "Classes/UI/Player/PopAppService.h"

#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/UI/Player/PopAppEntity.h"
#include "Platform/Foundation/JsonValue.h"

namespace {
// Registers the service during static initialisation; the comma expression only supplies a value
// for the constant.
[[maybe_unused]] const bool kRegistered = (NetWorkServiceBase::registerServiceClass(
                                               "PopAppService", [] { return std::make_shared<PopAppService>(); }),
                                           true);

std::string textOf(const kes::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  // A flag sent as the number 1 becomes "1", which is the text the page compares with.
  if (value.is_number()) return value.dump();
  return "";
}
}  // namespace

void PopAppService::readEnvelope(RequestEntity& request) {
  request.needCache = false;
  kes::Json list = kes::Json::array();
  auto parsed = kes::JsonValue::parse(request.responseString);
  const kes::Json* node = parsed ? &*parsed : nullptr;
  // Walks one level per key. A failed parse, a missing key or a non-object on the way makes node
  // null, and it stays null to the end, leaving the list empty.
  for (const char* key : {"data", "channels", "hotapp"}) {
    node = node && node->is_object() ? kes::JsonValue::find(*node, key) : nullptr;
  }
  if (node && node->is_array()) list = *node;
  request.returnStruct = std::move(list);
}

std::shared_ptr<EntityBase> PopAppService::createEntityByRequestEntity(const RequestEntity& request) {
  const kes::Json& list = request.returnStruct;
  // Both elements are needed; elements after the second are ignored.
  if (!list.is_array() || list.size() < 2) return nullptr;
  auto model = std::make_shared<PopAppEntity>();
  model->flag = textOf(list[0]);
  model->url = textOf(list[1]);
  return model;
}
