// The service of the ad server's four requests (types 17 to 20): the reply
// is a bare JSON object, no envelope, and fills the reply model whole. A
// missing, unreadable or empty object fails the request.
#pragma once

#include "Classes/DataCenter/NetWorkServiceBase.h"

class ADNetWorkService : public NetWorkServiceBase {
 protected:
  void readEnvelope(RequestEntity& request) override;
};
