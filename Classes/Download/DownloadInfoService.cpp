/*
 * Accepts a download information reply whose fields lie beside its status and gathers them into
 * one payload for the request.
 */
#include "Classes/Download/DownloadInfoService.h"

#include "Classes/DataCenter/RequestEntity.h"
#include "Platform/Foundation/JsonValue.h"

namespace {
[[maybe_unused]] const bool kRegistered = (NetWorkServiceBase::registerServiceClass(
                                               "DownloadInfoService", [] { return std::make_shared<DownloadInfoService>(); }),
                                           true);
}  // namespace

void DownloadInfoService::readEnvelope(RequestEntity& request) {
  auto parsed = kes::JsonValue::parse(request.responseString);
  const kes::Json* status = parsed && parsed->is_object() ? kes::JsonValue::find(*parsed, "return") : nullptr;
  // Unparsable text, a reply that is no object and a missing or non-text status all take this
  // branch.
  if (!status || !status->is_string() || *status != kSuccessReturn) {
    NetWorkServiceBase::readEnvelope(request);   // fails it with the reply's errinfo
    return;
  }
  kes::Json payload = kes::Json::object();
  for (const char* key : {"attr", "urls"}) {
    // An absent key stays absent from the payload; no null is put in.
    if (const kes::Json* value = kes::JsonValue::find(*parsed, key)) payload[key] = *value;
  }
  request.returnStruct = std::move(payload);
}
