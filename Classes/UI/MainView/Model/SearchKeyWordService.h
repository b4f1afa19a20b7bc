// A service that hands back the raw payload of a successful reply (the "data"
// of a "succ" envelope) instead of a model, and sets no error text and no
// request description. It is known by its class name like every service, but
// no request type names it: every search request goes through the base service.
#pragma once

#include <memory>

#include "Classes/DataCenter/NetWorkServiceBase.h"

class SearchKeyWordService : public NetWorkServiceBase {
 public:
  static std::shared_ptr<SearchKeyWordService> defaultService();

  void NetworkReturn(const std::shared_ptr<RequestEntity>& request) override;
};
