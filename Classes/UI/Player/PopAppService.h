// The service of request type 28, the hot-apps configuration. Its reply has
// no "return" envelope: the list under "data", "channels", "hotapp" (empty
// when missing) is the payload, its first element the flag and its second
// the address; a shorter list gives no model. Nothing is cached.
#pragma once

#include "Classes/DataCenter/NetWorkServiceBase.h"

class PopAppService : public NetWorkServiceBase {
 public:
  std::shared_ptr<EntityBase> createEntityByRequestEntity(const RequestEntity& request) override;

 protected:
  void readEnvelope(RequestEntity& request) override;
};
