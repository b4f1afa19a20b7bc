// One item of a highlights page of a TV-type section ("movie", "tv",
// "variety", "cartoon").
#pragma once

#include <optional>
#include <string>

#include "Classes/DataCenter/EntityBase.h"

class SelectivePageTVTypeEntity : public EntityBase {
 public:
  std::string mid;
  std::string pic;
  std::string name;
  std::optional<double> program_type;
  std::string vinf;
  std::string tinf;

  ~SelectivePageTVTypeEntity() override;   // clears its own properties, logging each name

  void describe(PropertyVisitor& v) override;
  std::string description() const;   // class name and fields, for the log
};
