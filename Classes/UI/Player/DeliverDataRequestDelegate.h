// Who hears the outcome of a delivery request (the waiting AdvtManager):
// the delivery, or nullptr when it failed, timed out or was no delivery.
#pragma once

#include <memory>

class ADPublishEntity;

class DeliverDataRequestDelegate {
 public:
  virtual ~DeliverDataRequestDelegate() = default;
  virtual void didDeliverDataRequestFinished(std::shared_ptr<ADPublishEntity> entity) {}
};
