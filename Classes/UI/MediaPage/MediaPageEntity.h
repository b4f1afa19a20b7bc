// The detail of one title, the reply model of the media detail request: its
// names, people, synopsis, score, related titles and its tasks. tasksInfo is
// derived from pinfos, which the server sends in one of three shapes (a
// single task, a series with "uinfo" and "ksps", or a "sort" list naming the
// entry of "content" to use); readers rely on tasksInfo alone.
//
// A malformed part (pinfos of an unknown shape, a list field given as
// something else) leaves only that part empty.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"

class MediaPageMultiTasksEntity;
class RelatedMediaItemEntity;

class MediaPageEntity : public EntityBase {
 public:
  std::string mid;
  std::string mediaid;   // poster file name and play-history key
  std::string name;
  std::string name_en;
  Json name_ot;          // lists of texts, null unless the server sent a list
  Json cates;
  std::string rinfo;     // parts separated by "/"
  std::string totalplaynum;
  std::string picture;
  std::string plots;
  std::string behind;
  std::string shareurl;
  std::string country;
  Json lactor;
  Json compere;
  Json director;
  std::optional<double> votenum;
  std::string mtype;     // channel key: "movie", "tv", "variety", ...
  std::string torrentdesc;
  std::optional<double> karma;
  std::optional<double> stars;
  Json pinfos;
  std::vector<std::shared_ptr<RelatedMediaItemEntity>> relate_media;
  std::shared_ptr<MediaPageMultiTasksEntity> tasksInfo;

  ~MediaPageEntity() override;

  void describe(PropertyVisitor& v) override;
  EntityBase& loadFromDic(const Json& value) override;
  std::string description() const;

  // Keeps pinfos and derives tasksInfo from it; a value of no known shape
  // clears both.
  void setPinfos(const Json& value);
  // Dictionaries become related titles, other elements are dropped; anything
  // but a list clears the field.
  void setRelate_media(const Json& value);

  // Paragraphs keep one empty line between them, lines are trimmed, breaks
  // become CR LF.
  static std::string cleanPlots(const std::string& text);
  // The same lines with every empty line dropped.
  static std::string cleanBehind(const std::string& text);

  // The dictionary a model fills from: the value itself or a list's first element.
  static const Json* dictionaryOf(const Json& value);
  static bool holdsValue(const Json& dictionary, const char* key);   // present and not null

 private:
  std::shared_ptr<MediaPageMultiTasksEntity> tasksFromPinfos(const Json& value) const;
};
