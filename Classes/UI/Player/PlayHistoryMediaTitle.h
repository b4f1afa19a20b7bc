// A title as the play-history store keeps it: the few fields of the media
// page record that the MediaTask table holds, and its task list. The store
// takes one when a play is recorded and gives one back when the history page
// rebuilds a title to continue playback; the media page's own records are
// turned into and out of it by their callers.
// Field names are those of the media page records. Absent texts are empty.
#pragma once

#include <string>
#include <vector>

struct PlayHistoryMediaTitle {
  // One playable task (a film or an episode).
  struct Task {
    std::string mid;
    std::string hashid;
    std::string taskname;
    std::string medianame;
    std::string picurl;
    std::string ksp;
    std::string durl;
    std::string purl;
    std::string mpurl;
    std::string plots;
  };

  std::string mid;
  std::string mediaid;
  std::string name;
  std::string mtype;
  std::vector<Task> ksps;   // in the title's order
};
