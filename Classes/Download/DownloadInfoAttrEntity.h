// The "attr" part of an episode's download information: its name and its
// size in bytes.
#pragma once

#include <optional>
#include <string>

#include "Classes/DataCenter/EntityBase.h"

class DownloadInfoAttrEntity : public EntityBase {
 public:
  std::string name;
  std::optional<double> size;   // bytes

  ~DownloadInfoAttrEntity() override;

  void describe(PropertyVisitor& v) override;
  std::string description() const;
};
