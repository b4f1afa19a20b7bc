// One item of a highlights page of a sport-type section ("sport", "ent"):
// besides the title it carries a stream address (purl) and the address of a
// JSON play list (mpurl).
#pragma once

#include <optional>
#include <string>

#include "Classes/DataCenter/EntityBase.h"

class SelectivePageSportTypeEntity : public EntityBase {
 public:
  std::string mid;
  std::string purl;
  std::string mpurl;
  std::string pic;
  std::string name;
  std::optional<double> program_type;
  std::string vinf;
  std::string tinf;

  ~SelectivePageSportTypeEntity() override;   // clears its own properties, logging each name

  void describe(PropertyVisitor& v) override;
  std::string description() const;   // class name and fields, for the log
};
