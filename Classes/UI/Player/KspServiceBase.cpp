/*
 * Registers a maker for the service under its class name and builds the model straight from the
 * reply's array.
 */
#include "Classes/UI/Player/KspServiceBase.h"

#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/UI/Player/KspEntity.h"

namespace {
// The comma expression runs the registration while the constant is initialised, as namespace scope
// takes no plain statement.
[[maybe_unused]] const bool kRegistered = (NetWorkServiceBase::registerServiceClass(
                                               "KspServiceBase", [] { return std::make_shared<KspServiceBase>(); }),
                                           true);
}  // namespace

std::shared_ptr<EntityBase> KspServiceBase::createEntityByRequestEntity(const RequestEntity& request) {
  if (!request.returnStruct.is_array()) return nullptr;
  auto model = std::make_shared<KspEntity>();
  model->setDataLists(request.returnStruct);
  return model;
}
