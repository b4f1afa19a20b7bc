// The play list behind a push notice's mpurl (request type 25), read from the
// reply's "client" and "playlist" members. playList is empty when the reply's
// list is missing, not a list, or empty.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"
#include "Classes/UI/Player/PushPlayListItemEntity.h"

class PushMpurlEntity : public EntityBase {
 public:
  std::string clientIP;
  std::string clientSP;
  std::string clientLoc;
  std::vector<std::shared_ptr<PushPlayListItemEntity>> playList;

  void describe(PropertyVisitor& v) override {
    v.models("playList", playList, "playlist", "PushPlayListItemEntity");
    v.text("clientIP", clientIP);
    v.text("clientSP", clientSP);
    v.text("clientLoc", clientLoc);
  }
  EntityBase& loadFromDic(const Json& value) override;
};
