// The upgrade remind record: when the automatic check last showed its offer.
// Kept as the keyed archive of this one record at Documents/"UpgradeDate".
#pragma once

#include <optional>
#include <string>

#include "Classes/DataCenter/EntityBase.h"
#include "Platform/Foundation/Clock.h"

class UpgradeDateEntity : public EntityBase {
 public:
  kes::WallTime remindDate{};

  // The date travels as seconds since 1970.
  void describe(PropertyVisitor& v) override;

  // nullopt when the file is missing, damaged or holds another record.
  static std::optional<UpgradeDateEntity> readFrom(const std::string& path);
  bool writeTo(const std::string& path) const;
};
