// The material list (request type 19): every ad file the cache should hold.
// The list is kept as the server sent it, and only when its first element is
// a dictionary; materials() reads the dictionaries among its elements.
#pragma once

#include <vector>

#include "Classes/DataCenter/EntityBase.h"
#include "Classes/UI/Player/ADMaterialEntity.h"

class ADMaterialListsEntity : public EntityBase {
 public:
  Json material_list;   // null while absent

  void describe(PropertyVisitor& v) override;
  EntityBase& loadFromDic(const Json& value) override;
  void setMaterialList(const Json& value);
  std::vector<ADMaterialEntity> materials() const;
  // One material from its dictionary; texts trimmed, numbers given as text read.
  static ADMaterialEntity materialFromDic(const Json& dictionary);
};
