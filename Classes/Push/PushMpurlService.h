// The service of request type 25: on "succ" the payload is an object of the
// reply's top-level "client" and "playlist"; otherwise the reply's
// "errinfo" (or "Connect error or Server error") fails the request. Nothing
// goes to the reply cache.
#pragma once

#include "Classes/DataCenter/NetWorkServiceBase.h"

class PushMpurlService : public NetWorkServiceBase {
 public:
  std::shared_ptr<EntityBase> createEntityByRequestEntity(const RequestEntity& request) override;

 protected:
  void readEnvelope(RequestEntity& request) override;
};
