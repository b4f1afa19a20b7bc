// The service of the highlights page (request type 14). Its payload is a bare
// array of sections, which becomes a SelectivePageEntity; any other payload
// gives no record, and the request still counts as done. The data center
// makes one object for each request.
#pragma once

#include <memory>

#include "Classes/DataCenter/NetWorkServiceBase.h"

class SelectivePageServer : public NetWorkServiceBase {
 public:
  static std::shared_ptr<SelectivePageServer> defaultService();

  std::shared_ptr<EntityBase> createEntityByRequestEntity(const RequestEntity& request) override;
};
