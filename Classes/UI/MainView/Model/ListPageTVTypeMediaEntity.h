// One item of a TV-type channel list. cate and country are arrays of texts
// (a value of another kind is ignored); the server's "upinfo" fills uinfo.
#pragma once

#include <optional>
#include <string>

#include "Classes/DataCenter/EntityBase.h"

class ListPageTVTypeMediaEntity : public EntityBase {
 public:
  std::string mid;
  std::string name;
  std::optional<double> program_type;
  std::string pic;
  std::string vinf;
  std::string tinf;
  Json cate;
  Json country;
  std::string karma;
  std::string uinfo;
  std::string rtime;
  std::string tvstation;

  ~ListPageTVTypeMediaEntity() override;   // clears its own properties, logging each name

  void describe(PropertyVisitor& v) override;
  std::string description() const;   // class name and fields, for the log
};
