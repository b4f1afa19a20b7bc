// The base of the three filter-menu reply records. Their JSON keys are their
// property names, so the key map that the reply-model base builds from each
// describe() list (once per class, under the registry's lock) is all they need.
#pragma once

#include "Classes/DataCenter/EntityBase.h"

class KesFilterBaseEntity : public EntityBase {
 public:
  void describe(PropertyVisitor& v) override { EntityBase::describe(v); }

  // The key map is the describe() list itself; there is nothing more to show.
  void showDic(const Json& /*dictionary*/) const {}
  // A debugging aid: logs this record's class with the given value.
  void testMapping(const Json& value) const;
};
