// A filter-menu service that names the channel in the menu it builds: every
// reply becomes a KesFilterResponseDataEntity whose channelMenuItem is the
// "tv" channel ("电视剧"). It is known by its class name like every service,
// but no request type names it: the filter menus go through the base service.
#pragma once

#include <memory>

#include "Classes/DataCenter/NetWorkServiceBase.h"

class FilterService : public NetWorkServiceBase {
 public:
  static std::shared_ptr<FilterService> defaultService();

  // The menu is built here rather than after the base's handling, so the
  // delegate hears of the reply once and the reply cache keeps the same menu.
  std::shared_ptr<EntityBase> createEntityByRequestEntity(const RequestEntity& request) override;
};
