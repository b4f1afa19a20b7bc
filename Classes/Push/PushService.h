// The service of push data (request type 24): a reply whose "return" is
// "succ" gives the model from the whole object; otherwise the request fails
// with the reply's "errinfo" (or the framework's fallback text). Nothing is
// written to the reply cache. PushMpurlService shares the road.
#pragma once

#include "Classes/DataCenter/NetWorkServiceBase.h"
#include "Platform/Foundation/JsonValue.h"

class PushService : public NetWorkServiceBase {
 public:
  std::string getInfoEntityFromNetWithRequest(const DataCenterRequestEntity& request) override;
  void NetworkReturn(const std::shared_ptr<RequestEntity>& request) override;

 protected:
  // What of the reply object the model is filled from.
  virtual kes::Json modelSource(const kes::Json& reply) const { return reply; }
};
