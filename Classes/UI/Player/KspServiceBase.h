// The service of request type 26: the envelope's "data" array becomes a
// KspEntity; any other payload gives no model.
#pragma once

#include "Classes/DataCenter/NetWorkServiceBase.h"

class KspServiceBase : public NetWorkServiceBase {
 public:
  std::shared_ptr<EntityBase> createEntityByRequestEntity(const RequestEntity& request) override;
};
