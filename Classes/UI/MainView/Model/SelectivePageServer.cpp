#include "Classes/UI/MainView/Model/SelectivePageServer.h"

#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/UI/MainView/Model/SelectivePageEntity.h"

namespace {
[[maybe_unused]] const bool kRegistered = (NetWorkServiceBase::registerServiceClass(
                                               "SelectivePageServer", [] { return std::make_shared<SelectivePageServer>(); }),
                                           true);
}  // namespace

std::shared_ptr<SelectivePageServer> SelectivePageServer::defaultService() {
  static auto* shared = new std::shared_ptr<SelectivePageServer>(std::make_shared<SelectivePageServer>());
  return *shared;
}

std::shared_ptr<EntityBase> SelectivePageServer::createEntityByRequestEntity(const RequestEntity& request) {
  if (!request.returnStruct.is_array()) return nullptr;
  auto page = std::make_shared<SelectivePageEntity>();
  page->setDataLists(request.returnStruct);
  return page;
}
