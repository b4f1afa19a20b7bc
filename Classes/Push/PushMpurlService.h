// The service of a push play list (request type 25): as PushService, with the
// model filled from the reply's "client" and "playlist" members only.
#pragma once

#include "Classes/Push/PushService.h"

class PushMpurlService : public PushService {
 protected:
  kes::Json modelSource(const kes::Json& reply) const override;
};
