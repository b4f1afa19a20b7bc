// What a player's AdvtManager asks of the ad pipeline.
#pragma once

#include <memory>
#include <string>

// Lets a player read its ad settings and start or cancel a delivery without knowing who fetches
// it. The result comes later, through the delegate handed over here as a weak pointer.
class DeliverDataRequestDelegate;
class RedirectConfigPlayEntity;

class ADDeliverInfoDelegate {
 public:
  enum DeliverKind : int { DeliverFromNetwork = 0, DeliverFromDownload = 1 };

  virtual ~ADDeliverInfoDelegate() = default;
  virtual std::shared_ptr<RedirectConfigPlayEntity> redirectConfigPlayInfo() = 0;
  // The kind is a plain int, so an implementation can receive values outside DeliverKind.
  virtual void downloadDeliverData(int kind, const std::string& mediaId) = 0;
  virtual void cancelDownDeleverData() = 0;
  virtual void setPlayerAdDeliverDelegate(std::weak_ptr<DeliverDataRequestDelegate> delegate) = 0;
};
