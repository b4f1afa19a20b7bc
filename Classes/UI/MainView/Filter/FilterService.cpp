/*
 * Builds the menu model from a reply and then stamps the fixed "tv" channel on it.
 */
#include "Classes/UI/MainView/Filter/FilterService.h"

#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/UI/MainView/Filter/KesFilterMenuItemEntity.h"
#include "Classes/UI/MainView/Filter/KesFilterResponseDataEntity.h"

namespace {
// The comma expression turns the registration call into an initial value, so it runs during static
// initialisation.
[[maybe_unused]] const bool kRegistered = (NetWorkServiceBase::registerServiceClass(
                                               "FilterService", [] { return std::make_shared<FilterService>(); }),
                                           true);
}  // namespace

std::shared_ptr<FilterService> FilterService::defaultService() {
  // The pointer is never deleted, so the service outlives static destruction.
  static auto* shared = new std::shared_ptr<FilterService>(std::make_shared<FilterService>());
  return *shared;
}

std::shared_ptr<EntityBase> FilterService::createEntityByRequestEntity(const RequestEntity& request) {
  auto menu = std::make_shared<KesFilterResponseDataEntity>();
  menu->loadFromDic(request.returnStruct);
  KesFilterMenuItemEntity channel;
  channel.key = "tv";
  channel.title = "电视剧";
  // Set after loadFromDic, so it replaces any channel from the reply. The item is copied, so a
  // local is enough.
  menu->setChannelMenuItem(&channel);
  return menu;
}
