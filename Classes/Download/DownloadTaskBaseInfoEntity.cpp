/*
 * Turns a task record into the arguments of a database insert. describe() is the single list of
 * properties, and each job is a visitor that it leads over that list. convertToArray() runs two of
 * them in turn, first the filler that writes defaults into the record, then the collector that
 * copies the values out. The values carry no names, so their order is purely the order of the
 * calls in describe().
 */
#include "Classes/Download/DownloadTaskBaseInfoEntity.h"

#include <cmath>
#include <cstring>

KES_REGISTER_ENTITY(DownloadTaskBaseInfoEntity);

namespace {

using Json = kes::Json;

// Columns written rounded to two decimals.
bool isRoundedColumn(const char* column) {
  // These are column names, not property names: the record calls the first one "downloadedSize".
  return std::strcmp(column, "downloadSize") == 0 || std::strcmp(column, "downloadPercent") == 0;
}

// The record has only texts and numbers; the other kinds never occur.
class TextAndNumberVisitor : public PropertyVisitor {
 public:
  void array(const char*, Json&, const char*) override {}
  void dictionary(const char*, Json&, const char*) override {}
  void model(const char*, std::shared_ptr<EntityBase>&, const char*, const char*, Setter) override {}
  void models(const char*, ModelList&, const char*, const char*, Setter) override {}
  void scalar(const char*, int&) override {}
  void scalar(const char*, bool&) override {}
  void scalar(const char*, double&) override {}
  void bytes(const char*, std::string&) override {}
};

class MissingValueFiller : public TextAndNumberVisitor {
 public:
  void text(const char*, std::string& value, const char*) override {
    if (value.empty()) value = DownloadTaskBaseInfoEntity::kUnknownText;
  }
  void number(const char*, std::optional<double>& value, const char*) override {
    if (!value) value = 0.0;
  }
};

class RowValues : public TextAndNumberVisitor {
 public:
  std::vector<DBServiceBase::Value> values;
  void text(const char*, std::string& value, const char*) override { values.emplace_back(value); }
  void number(const char*, std::optional<double>& value, const char* column) override {
    double number = value.value_or(0.0);
    values.emplace_back(isRoundedColumn(column) ? DownloadTaskBaseInfoEntity::roundedToTwoDecimals(number) : number);
  }
};

}  // namespace

// Each call gives the property name, the field and the column name. Adding, removing or moving a
// call shifts the values of the insert, so the statement's columns must change with it.
void DownloadTaskBaseInfoEntity::describe(PropertyVisitor& v) {
  v.text("hashID", hashID, "hashId");
  v.text("mediaName", mediaName, "mediaName");
  v.text("mediaID", mediaID, "mediaID");
  v.text("mediaType", mediaType, "mediaType");
  v.text("downloadTsURL", downloadTsURL, "downloadTsUrl");
  v.text("downloadM3U8URL", downloadM3U8URL, "downloadM3u8Url");
  v.number("downloadState", downloadState, "downloadState");
  v.number("downloadedTSNum", downloadedTSNum, "downTSCount");
  v.number("tsNumAccrodingToM3U8", tsNumAccrodingToM3U8, "tsCountForM3u8");
  v.text("localDirName", localDirName, "localDirName");
  v.text("timeWhenDownloadStart", timeWhenDownloadStart, "startDownloadTime");
  v.text("timeWhenStateChanges", timeWhenStateChanges, "changeStateTime");
  v.number("mediaSize", mediaSize, "mediaSize");
  v.number("downloadedSize", downloadedSize, "downloadSize");
  v.number("downloadedPercents", downloadedPercents, "downloadPercent");
  v.text("m3u8FileName", m3u8FileName, "m3u8FileName");
  v.text("imageURL", imageURL, "imageUrl");
}

void DownloadTaskBaseInfoEntity::checkPropertiesNil() {
  MissingValueFiller filler;
  describe(filler);
}

// Changes the record as well: a missing name is "Unknown" in it afterwards.
std::vector<DBServiceBase::Value> DownloadTaskBaseInfoEntity::convertToArray() {
  checkPropertiesNil();
  RowValues row;
  describe(row);
  // A member of a local is copied on return unless moved explicitly.
  return std::move(row.values);
}

// For example 0.456 gives 45.6, then 46, then 0.46.
double DownloadTaskBaseInfoEntity::roundedToTwoDecimals(double value) { return std::round(value * 100.0) / 100.0; }
