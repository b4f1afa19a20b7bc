// The reply model of a ksp link (request type 26): the play addresses of one
// task, in the order the server gave them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"

class KspContentEntity;

class KspEntity : public EntityBase {
 public:
  std::vector<std::shared_ptr<KspContentEntity>> dataLists;

  void describe(PropertyVisitor& v) override;
  // Dictionaries become entries, entries are kept, anything else is dropped;
  // null leaves the list as it is.
  void setDataLists(const Json& value);
  // The first entry's play address; nullopt when the list is empty.
  std::optional<std::string> firstUrl() const;
};
