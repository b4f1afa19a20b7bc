// One play-history entry as the history page and the episode chooser read
// it. Filled from a joined database row through the column names of its
// property list; a short-lived copy made for each query.
#pragma once

#include <optional>
#include <string>

#include "Classes/DataCenter/EntityBase.h"

class PlayHistoryInfo : public EntityBase {
 public:
  std::string mediaId;
  std::string mediaName;
  std::string mediaType;
  std::string hashId;
  std::string taskName;
  std::string ksp;
  std::string playUrl;
  std::string startPlayTime;                  // "yyyy-MM-dd HH:mm:ss"
  std::optional<double> playPositionTime;     // whole seconds

  void describe(PropertyVisitor& v) override;

  // Texts are never absent here; a missing position becomes 0.
  void checkPropertyNil();
  // checkPropertyNil(), then the nine fields in declaration order.
  Json convertToArray();

  // The name shown for an entry: an episode of anything but a film carries
  // its task name after the title's name, unless the name already ends so.
  static std::string displayName(const std::string& mediaName, const std::string& mediaType,
                                 const std::string& taskName);
};
