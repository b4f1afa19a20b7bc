#include "Classes/Push/PushMpurlService.h"

#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/Push/PushMpurlEntity.h"
#include "Platform/Foundation/JsonValue.h"

namespace {
[[maybe_unused]] const bool kRegistered = (NetWorkServiceBase::registerServiceClass(
                                               "PushMpurlService", [] { return std::make_shared<PushMpurlService>(); }),
                                           true);
}  // namespace

void PushMpurlService::readEnvelope(RequestEntity& request) {
  auto parsed = kes::JsonValue::parse(request.responseString);
  const kes::Json* status = parsed && parsed->is_object() ? kes::JsonValue::find(*parsed, "return") : nullptr;
  if (!status || !status->is_string() || *status != "succ") {
    NetWorkServiceBase::readEnvelope(request);   // fails it with the reply's errinfo
    return;
  }
  kes::Json payload = kes::Json::object();
  for (const char* key : {"client", "playlist"})
    if (const kes::Json* value = kes::JsonValue::find(*parsed, key)) payload[key] = *value;
  request.returnStruct = std::move(payload);
  request.needCache = false;
}

std::shared_ptr<EntityBase> PushMpurlService::createEntityByRequestEntity(const RequestEntity& request) {
  if (!request.returnStruct.is_object()) return nullptr;
  auto model = std::make_shared<PushMpurlEntity>();
  model->setClient(kes::JsonValue::object(request.returnStruct, "client"));
  model->setPlayList(request.returnStruct.contains("playlist") ? request.returnStruct["playlist"] : kes::Json());
  return model;
}
