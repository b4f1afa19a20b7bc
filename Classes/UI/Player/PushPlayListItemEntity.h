// One entry of a push play list (request type 25): its stream addresses, and
// attributes that are kept but not used.
#pragma once

#include <string>

#include "Classes/DataCenter/EntityBase.h"

class PushPlayListItemEntity : public EntityBase {
 public:
  std::string bits;
  std::string tname;
  std::string size;
  Json urls = Json::array();

  void describe(PropertyVisitor& v) override {
    v.text("bits", bits);
    v.text("tname", tname);
    v.text("size", size);
    v.array("urls", urls);
  }
  // The address texts of urls, other elements left out.
  std::vector<std::string> urlTexts() const;
};
