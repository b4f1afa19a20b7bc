// The reply model of one page of a sport-type channel list (request type 16).
// Its items stay the parsed JSON objects ("mid", "pic", "name", "tinf",
// "vinf", "mpurl", "purl"); the card builder reads them by key.
#pragma once

#include <optional>
#include <string>

#include "Classes/DataCenter/EntityBase.h"

class ListPageSportTypeEntity : public EntityBase {
 public:
  std::optional<double> num;
  std::optional<double> pagenum;
  Json lists;          // array of item objects; null when none arrived
  std::string mtype;   // nothing sets it

  ~ListPageSportTypeEntity() override;   // clears its own properties, logging each name

  void describe(PropertyVisitor& v) override;
  std::string description() const;   // class name and fields, for the log
};
