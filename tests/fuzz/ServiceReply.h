// A reply body handed to a registered service the way the transport hands it
// a finished transfer, and what the service then tells the requester.
// Checks what holds for every service: a reply is delivered as done or
// failed, and a failed one carries no model.
#pragma once

#include <memory>
#include <string>

#include "Classes/DataCenter/EntityBase.h"
#include "Classes/DataCenter/NetWorkServiceBase.h"
#include "Classes/DataCenter/RequestDelegate.h"
#include "Classes/DataCenter/RequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "tests/fuzz/FuzzCheck.h"

namespace kes::fuzz {

struct Delivered {
  int state = -1;
  std::shared_ptr<EntityBase> model;
};

// Hears the outcome as a distributor would.
class DeliveredTo : public RequestDelegate {
 public:
  void RequestFinish(const ResponseEntity& response) override {
    delivered.state = response.requestState;
    delivered.model = response.returnModel<EntityBase>();
  }
  Delivered delivered;
};

inline Delivered deliverReply(const std::string& service, const std::string& modelClass, const std::string& body,
                              int status) {
  auto requester = std::make_shared<DeliveredTo>();
  auto transfer = std::make_shared<RequestEntity>();
  transfer->setRequestDelegate(requester);
  transfer->returnClass = modelClass;
  transfer->needCache = false;
  transfer->responseString = body;
  transfer->responseStatusCode = status;
  auto road = NetWorkServiceBase::serviceWithClassName(service);
  check(road != nullptr, "the service is known: " + service);
  road->NetworkReturn(transfer);
  const Delivered& got = requester->delivered;
  check(got.state == 0 || got.state == 1, "a reply is delivered as done or failed: " + service);
  check(got.state == 0 || got.model == nullptr, "a failed reply carries no model: " + service);
  return got;
}

}  // namespace kes::fuzz
