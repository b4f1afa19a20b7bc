// One title found by a search. Lists of names (oname, director, lactor,
// compere, cates) are arrays of texts; "votenum" fills voteNum.
#pragma once

#include <string>

#include "Classes/DataCenter/EntityBase.h"

class SearchResultItemEntity : public EntityBase {
 public:
  std::string mid;
  std::string mtype;   // a Chinese label; "综艺" shows hosts instead of director and actors
  std::string cname;
  std::string ename;
  Json oname;
  std::string picture;
  std::string year;
  std::string karma;
  Json director;
  Json lactor;
  Json compere;
  std::string country;
  std::string vinf;
  std::string plots;
  std::string poster;
  std::string voteNum;
  Json cates;
  std::string rtime;
  std::string program_type;
  std::string totalplaynum;

  void describe(PropertyVisitor& v) override;
};
