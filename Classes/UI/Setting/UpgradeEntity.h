// The update server's answer to the upgrade check (request type 27): the
// offered version, its percent-escaped address, and "prompt" or "none".
#pragma once

#include <string>

#include "Classes/DataCenter/EntityBase.h"

class UpgradeEntity : public EntityBase {
 public:
  std::string version;
  std::string url;
  std::string flag;

  void describe(PropertyVisitor& v) override {
    v.text("version", version);
    v.text("url", url);
    v.text("flag", flag);
  }
};
