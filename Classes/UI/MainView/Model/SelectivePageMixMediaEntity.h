// One item of a mixed ("index") page of the highlights channel; its own
// mtype says which channel the title belongs to.
#pragma once

#include <optional>
#include <string>

#include "Classes/DataCenter/EntityBase.h"

class SelectivePageMixMediaEntity : public EntityBase {
 public:
  std::string mid;
  std::string pic;
  std::string name;
  std::string mtype;
  std::optional<double> program_type;
  std::string vinf;
  std::string tinf;

  ~SelectivePageMixMediaEntity() override;   // clears its own properties, logging each name

  void describe(PropertyVisitor& v) override;
  std::string description() const;   // class name and fields, for the log
};
