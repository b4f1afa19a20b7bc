// The service of the upgrade check: the update server answers a bare JSON
// object (no "return" envelope), which becomes the reply model as it is.
// "cli" and "ver" are not sent; nothing goes to the reply cache.
#pragma once

#include "Classes/DataCenter/NetWorkServiceBase.h"

class UpgradeService : public NetWorkServiceBase {
 public:
  std::string getInfoEntityFromNetWithRequest(const DataCenterRequestEntity& request) override;
  void NetworkReturn(const std::shared_ptr<RequestEntity>& request) override;
};
