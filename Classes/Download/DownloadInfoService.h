// The service of request type 8, an episode's download information. Its
// reply carries the payload beside the envelope's "return", not under "data":
//   {"return": "succ", "attr": {"name": ..., "size": bytes}, "urls": [playlist, ...]}
// so the model is built from a dictionary of "attr" and "urls". A rejected
// envelope fails the request as in the base service.
#pragma once

#include "Classes/DataCenter/NetWorkServiceBase.h"

class DownloadInfoService : public NetWorkServiceBase {
 protected:
  void readEnvelope(RequestEntity& request) override;
};
