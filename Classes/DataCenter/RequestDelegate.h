// Who hears of a finished request: distributors (and, nominally, the data
// center). Outcomes arrive on the main run loop, or inside the ask itself for
// an answer from the reply cache.
#pragma once

class ResponseEntity;

class RequestDelegate {
 public:
  virtual ~RequestDelegate() = default;
  virtual void RequestFinish(const ResponseEntity& response) {}

  // A delegate that answers true is held by the transfer in flight until its
  // outcome has been delivered, so a distributor made for a one-off job and
  // dropped by its maker still hears of the end. Others are held weakly.
  virtual bool staysAliveUntilDelivered() const { return false; }
};
