// How a channel record shows itself in the system log: its class name
// followed by its fields in declaration order, nested records shown the same
// way, e.g. "SelectivePageTVTypeEntity {mid=12; name=青石岁月; program_type=2}".
#pragma once

#include <string>

class EntityBase;

class EntityDescription {
 public:
  static std::string of(const EntityBase& entity);
};
