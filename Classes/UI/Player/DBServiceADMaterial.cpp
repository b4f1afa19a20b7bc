/*
 * Stores and looks up ad material rows in SQLite. Writes go through the base class's
 * execTableUpdate(), while lookups go through query(), which opens its own connection and turns
 * rows into entities. Deletions and single lookups go by fileName, the primary key.
 */
#include "Classes/UI/Player/DBServiceADMaterial.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "Platform/Foundation/Log.h"

namespace {

const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS ADMaterial (id VARCHAR, url VARCHAR, fileName VARCHAR PRIMARY KEY NOT NULL, "
    "savingPath VARCHAR, time DOUBLE, length INTEGER, checkSum VARCHAR, ad_width INTEGER, ad_height INTEGER)";

}  // namespace

// The instance is never deleted, so a thread still running while the process exits cannot meet a
// destroyed object.
DBServiceADMaterial& DBServiceADMaterial::sharedInstance() {
  static DBServiceADMaterial* instance = new DBServiceADMaterial();
  return *instance;
}

DBServiceADMaterial::DBServiceADMaterial() { reinitialize(); }

void DBServiceADMaterial::reinitialize() { init(); }

void DBServiceADMaterial::createTablesIfNotExists() {
  if (!execTableUpdate({"DROP TABLE IF EXISTS ADmaterialInfo", {}})) kes::Log::line("Drop ADmaterialInfo Table Failed!");
  if (!execTableUpdate({kCreateTable, {}})) kes::Log::line("Create ADMaterial Table Failed!");
}

bool DBServiceADMaterial::addMaterialInfoRecord(const AdMaterialDBEntity& record) {
  // packPropertiesInArray() must give its nine values in this column order. A fileName already in
  // the table makes the insert fail, as it is the primary key.
  return execTableUpdate({"INSERT INTO ADMaterial (id, url, fileName, savingPath, time, length, checkSum, ad_width, "
                          "ad_height) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          record.packPropertiesInArray()});
}

std::vector<AdMaterialDBEntity> DBServiceADMaterial::query(const Statement& statement) {
  std::vector<AdMaterialDBEntity> rows;
  try {
    SQLite::Database db = openDataBase();
    SQLite::Statement query(db, statement.sql);
    statement.bindTo(query);
    while (query.executeStep()) rows.push_back(AdMaterialDBEntity::fromRow(rowDictionary(query)));
  } catch (const std::exception& e) {
    kes::Log::format("ADMaterial query failed: %s", e.what());
    // Rows read before the failure are dropped, so a caller gets the full result or an empty list,
    // not a part.
    rows.clear();
  }
  return rows;
}

std::vector<AdMaterialDBEntity> DBServiceADMaterial::allAdMaterialInfo() { return query({"SELECT * FROM ADMaterial", {}}); }

bool DBServiceADMaterial::checkAdMatInfoExists(const AdMaterialDBEntity& record) {
  return !record.fileName.empty() && checkAdMatInfoExistsByName(record.fileName);
}

bool DBServiceADMaterial::checkAdMatInfoExistsByName(const std::string& fileName) {
  // False can also mean that the lookup failed, since query() gives an empty list in both cases.
  return adMaterialInfoWithFileName(fileName).has_value();
}

std::optional<AdMaterialDBEntity> DBServiceADMaterial::adMaterialInfoWithFileName(const std::string& fileName) {
  auto rows = query({"SELECT * FROM ADMaterial WHERE fileName = ?", {fileName}});
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

bool DBServiceADMaterial::deleteMaterialInfo(const AdMaterialDBEntity& record) {
  return deleteMaterialInfoRecordByfileName(record.fileName);
}

bool DBServiceADMaterial::deleteMaterialInfoRecordByfileName(const std::string& fileName) {
  return execTableUpdate({"DELETE FROM ADMaterial WHERE fileName = ?", {fileName}});
}
