// The ADMaterial table: one row per known ad material, keyed by the name of
// its file in the cache folder. Used from the main thread and from the
// clean-up thread, each operation on its own connection. Failed statements
// answer false; failed lookups answer absent, false or an empty list.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/DataCenter/DBServiceBase.h"
#include "Classes/UI/Player/AdMaterialDBEntity.h"

class DBServiceADMaterial : public DBServiceBase {
 public:
  static DBServiceADMaterial& sharedInstance();
  DBServiceADMaterial(const DBServiceADMaterial&) = delete;
  DBServiceADMaterial& operator=(const DBServiceADMaterial&) = delete;

  // Finds the database file afresh and makes the table; tests use it after
  // moving the home.
  void reinitialize();
  // Drops the previous version's ADmaterialInfo table, then makes ADMaterial.
  void createTablesIfNotExists() override;

  bool addMaterialInfoRecord(const AdMaterialDBEntity& record);
  std::vector<AdMaterialDBEntity> allAdMaterialInfo();
  bool checkAdMatInfoExists(const AdMaterialDBEntity& record);
  bool checkAdMatInfoExistsByName(const std::string& fileName);
  std::optional<AdMaterialDBEntity> adMaterialInfoWithFileName(const std::string& fileName);
  bool deleteMaterialInfo(const AdMaterialDBEntity& record);
  bool deleteMaterialInfoRecordByfileName(const std::string& fileName);

 private:
  DBServiceADMaterial();
  std::vector<AdMaterialDBEntity> query(const Statement& statement);
};
