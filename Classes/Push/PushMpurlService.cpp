/*
 * Registers the service under its class name during static initialisation and narrows the reply to
 * the two members the play-list model reads.
 */
#include "Classes/Push/PushMpurlService.h"

namespace {
[[maybe_unused]] const bool kRegistered = (NetWorkServiceBase::registerServiceClass(
                                               "PushMpurlService", [] { return std::make_shared<PushMpurlService>(); }),
                                           true);
}  // namespace

kes::Json PushMpurlService::modelSource(const kes::Json& reply) const {
  kes::Json source = kes::Json::object();
  if (!reply.is_object()) return source;
  // A missing key is left out, not stored as null.
  for (const char* key : {"client", "playlist"})
    if (reply.contains(key)) source[key] = reply[key];
  return source;
}
