// The data center's completed copy of a feature's request: the same fields
// (and the very same parameter dictionary), plus the reply model class and the
// service class that the builder of the request type chose. Classes are named
// by their registered names; "" stands for none.
#pragma once

#include <string>

#include "Classes/DataCenter/BaseRequestEntity.h"

class DataCenterRequestEntity : public BaseRequestEntity {
 public:
  explicit DataCenterRequestEntity(const BaseRequestEntity& request);   // initWithBaseRequest

  std::string returnClass;    // an EntityBase subclass, "" for no reply model
  std::string serviceClass;   // NetWorkServiceBase or a subclass, "" for no service
};
