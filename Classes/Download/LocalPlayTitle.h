// The one-task title a downloaded task is played as: the fields of the title
// record and of its single task record that the local play fills in. The play
// side turns it into its own records.
#pragma once

#include <string>

struct LocalPlayTitle {
  // the title (media page record)
  std::string mediaid;
  std::string mid;
  std::string name;
  std::string mtype;
  // its one task, the only entry of the title's task list (whose uinfo is "")
  std::string medianame;
  std::string purl;
  std::string hashid;
  std::string taskname;
  std::string uinfo;
};
