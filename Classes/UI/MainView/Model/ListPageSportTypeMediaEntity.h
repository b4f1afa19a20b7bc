// The record form of one sport-type list item. The list model keeps its items
// as the parsed JSON objects; the card builder accepts either form.
#pragma once

#include <string>

#include "Classes/DataCenter/EntityBase.h"

class ListPageSportTypeMediaEntity : public EntityBase {
 public:
  std::string name;
  std::string pic;
  std::string mid;
  std::string vinf;
  std::string tinf;
  std::string purl;
  std::string mpurl;

  ~ListPageSportTypeMediaEntity() override;   // clears its own properties, logging each name

  void describe(PropertyVisitor& v) override;
  std::string description() const;   // class name and fields, for the log
};
