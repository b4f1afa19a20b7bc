/*
 * Converts an ad material between the server's entity, a row of the ADMaterial table and the play
 * info the player receives. A server material gets its file name and cache path first and is then
 * packed into column values; a stored row is read back by column name and cut down to whole units
 * for playing. Reading is lenient: a missing or unreadable column becomes empty text or 0, so one
 * bad value does not lose the row.
 */
#include "Classes/UI/Player/AdMaterialDBEntity.h"

#include <cmath>
#include <cstdint>

#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/Log.h"

namespace {

std::string textOf(const kes::Json& row, const char* key) {
  auto it = row.find(key);
  if (it == row.end()) return "";
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number()) return it->dump();
  return "";
}

double numberOf(const kes::Json& row, const char* key) {
  auto it = row.find(key);
  if (it == row.end()) return 0.0;
  if (it->is_number()) return it->get<double>();
  if (it->is_string()) {
    try {
      // stod takes the leading number and ignores the rest, so "15s" gives 15. Text such as "inf"
      // parses to a non-finite value, which is why the code that narrows the result tests isfinite
      // first.
      return std::stod(it->get<std::string>());
    } catch (const std::exception& e) {
      kes::Log::format("ADMaterial %s is not a number (%s): 0 taken", key, e.what());
      return 0.0;
    }
  }
  return 0.0;
}

// An integer column as stored: read through a double, a length past 2^53
// would come back changed, and one near the int64 limits would not fit the
// cast back. A real or text value is clamped to the int64 range.
int64_t integerOf(const kes::Json& row, const char* key) {
  auto it = row.find(key);
  if (it != row.end() && it->is_number_integer() && !it->is_number_unsigned()) return it->get<int64_t>();
  const double value = numberOf(row, key);
  if (!std::isfinite(value)) return 0;
  // As a double this literal rounds up to 2^63, one more than INT64_MAX, so >= already stops the
  // first value whose cast would be undefined.
  if (value >= 9223372036854775807.0) return INT64_MAX;
  if (value <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(value);
}

// Integer part, with values no int can hold answered as 0.
int wholeInt(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 2147483647.0) return 0;
  return static_cast<int>(value);
}

}  // namespace

std::string AdMaterialDBEntity::lastComponent(const std::string& url) {
  auto slash = url.rfind('/');
  return slash == std::string::npos ? url : url.substr(slash + 1);
}

std::optional<AdMaterialDBEntity> AdMaterialDBEntity::createFromADMaterialEntity(const ADMaterialEntity& material) {
  AdMaterialDBEntity record;
  // Assigns only the base part of the record; fileName and savingPath are derived below.
  static_cast<ADMaterialEntity&>(record) = material;
  record.fileName = lastComponent(material.downloadUrl);
  auto path = KesFilePathManager::sharedInstance().adMaterialFullFileName(record.fileName);
  if (!path) return std::nullopt;
  record.savingPath = *path;
  return record;
}

AdMaterialDBEntity AdMaterialDBEntity::fromRow(const kes::Json& row) {
  AdMaterialDBEntity record;
  record.adID = textOf(row, "id");
  record.downloadUrl = textOf(row, "url");
  record.fileName = textOf(row, "fileName");
  record.savingPath = textOf(row, "savingPath");
  record.playTime = numberOf(row, "time");
  record.size = integerOf(row, "length");
  record.checkSum = textOf(row, "checkSum");
  record.adWidth = numberOf(row, "ad_width");
  record.adHeight = numberOf(row, "ad_height");
  return record;
}

std::vector<DBServiceBase::Value> AdMaterialDBEntity::packPropertiesInArray() const {
  return {adID, downloadUrl, fileName, savingPath, playTime, static_cast<long long>(size), checkSum,
          static_cast<long long>(wholeInt(adWidth)), static_cast<long long>(wholeInt(adHeight))};
}

std::shared_ptr<AdMaterialPlayInfo> AdMaterialDBEntity::adMaterialPlayInfo() const {
  auto info = std::make_shared<AdMaterialPlayInfo>();
  info->adID = adID;
  info->savingPath = savingPath;
  // The fraction is dropped, not rounded: 15.8 becomes 15.
  info->time = std::isfinite(playTime) ? std::trunc(playTime) : 0.0;
  info->ad_width = wholeInt(adWidth);
  info->ad_height = wholeInt(adHeight);
  return info;
}
