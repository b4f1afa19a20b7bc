// One playable task of a title: the film itself or one episode. hashid keys
// its download task, play position and play-history entry; durl empty means
// the task cannot be downloaded. purl is filled from a resolved ksp link
// before playing.
#pragma once

#include <string>

#include "Classes/DataCenter/EntityBase.h"

class MediaPageTaskBaseInfoEntity : public EntityBase {
 public:
  std::string mid;
  std::string hashid;
  std::string taskname;
  std::string medianame;
  std::string picurl;
  std::string ksp;
  std::string durl;
  std::string purl;
  std::string mpurl;
  std::string plots;   // cleaned like the title's synopsis

  ~MediaPageTaskBaseInfoEntity() override;

  void describe(PropertyVisitor& v) override;
  EntityBase& loadFromDic(const Json& value) override;
  std::string description() const;
};
