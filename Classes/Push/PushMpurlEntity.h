// The reply model of an mpurl address (request type 25): where the play-list
// server saw the client (kept, not used) and the play list, whose first
// entry holds the stream addresses to play.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"

class PushPlayListItemEntity;

class PushMpurlEntity : public EntityBase {
 public:
  std::string clientIP;
  std::string clientSP;
  std::string clientLoc;
  std::vector<std::shared_ptr<EntityBase>> playList;   // PushPlayListItemEntity; empty when absent

  void describe(PropertyVisitor& v) override;
  // "ip", "sp" and "loc" of the reply's "client" object.
  void setClient(const Json& client);
  // A list whose first element is an object becomes one entry per object
  // element; a missing, empty or other list leaves none.
  void setPlayList(const Json& value);
  std::shared_ptr<PushPlayListItemEntity> firstEntry() const;
};
