// What a push message stands for (request type 24), read from the whole
// reply: a title to open (mid), one stream to play (purl) or a play list to
// fetch (mpurl). A key the reply lacks is not held; an empty text is.
#pragma once

#include <string>

#include "Classes/DataCenter/EntityBase.h"

class PushDataEntity : public EntityBase {
 public:
  std::string mid;
  std::string purl;
  std::string mpurl;
  bool hasMid = false;
  bool hasPurl = false;
  bool hasMpurl = false;

  void describe(PropertyVisitor& v) override {
    v.text("mid", mid);
    v.text("purl", purl);
    v.text("mpurl", mpurl);
    v.scalar("hasMid", hasMid);
    v.scalar("hasPurl", hasPurl);
    v.scalar("hasMpurl", hasMpurl);
  }
  EntityBase& loadFromDic(const Json& value) override;
};
