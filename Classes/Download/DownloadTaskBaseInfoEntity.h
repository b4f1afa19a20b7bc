// One stored row of table LocalMedia: a download task as the database keeps
// it. A short-lived copy, made for each statement or each loaded row.
// Properties are listed in column order; the list gives the column-name key
// map, so a row's values (numbers stored as text included) fill the record
// with the usual text-to-number conversion.
//
// A text that is empty counts as missing: before an insert, missing texts
// become "Unknown" and missing numbers 0.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Classes/DataCenter/DBServiceBase.h"
#include "Classes/DataCenter/EntityBase.h"

class DownloadTaskBaseInfoEntity : public EntityBase {
 public:
  static constexpr const char* kUnknownText = "Unknown";

  std::string hashID;
  std::string mediaName;
  std::string mediaID;
  std::string mediaType;
  std::string downloadTsURL;
  std::string downloadM3U8URL;
  std::optional<double> downloadState;
  std::optional<double> downloadedTSNum;
  std::optional<double> tsNumAccrodingToM3U8;
  std::string localDirName;
  std::string timeWhenDownloadStart;
  std::string timeWhenStateChanges;
  std::optional<double> mediaSize;            // MB
  std::optional<double> downloadedSize;       // bytes
  std::optional<double> downloadedPercents;   // 0 to 1
  std::string m3u8FileName;
  std::string imageURL;

  void describe(PropertyVisitor& v) override;

  void checkPropertiesNil();
  // checkPropertiesNil(), then the 17 values in column order, the downloaded
  // size and fraction rounded to two decimals: the insert's arguments.
  std::vector<DBServiceBase::Value> convertToArray();

  static double roundedToTwoDecimals(double value);
};
