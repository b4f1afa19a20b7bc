// One row of the ADMaterial table: a material with the name and full path of
// its file in Caches/"ADCache".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/DataCenter/DBServiceBase.h"
#include "Classes/UI/Player/ADMaterialEntity.h"
#include "Classes/UI/Player/AdMaterialPlayInfo.h"
#include "Platform/Foundation/JsonValue.h"

class AdMaterialDBEntity : public ADMaterialEntity {
 public:
  std::string fileName;
  std::string savingPath;

  // The row record of a material; nullopt when the last "/" component of its
  // address is not a safe file name (the name comes from the server).
  static std::optional<AdMaterialDBEntity> createFromADMaterialEntity(const ADMaterialEntity& material);
  // A row given as column name -> value; missing columns stay empty/0.
  static AdMaterialDBEntity fromRow(const kes::Json& row);
  // The last "/" component of an address; "" when there is none.
  static std::string lastComponent(const std::string& url);

  // The nine column values in table order.
  std::vector<DBServiceBase::Value> packPropertiesInArray() const;
  std::shared_ptr<AdMaterialPlayInfo> adMaterialPlayInfo() const;
};
