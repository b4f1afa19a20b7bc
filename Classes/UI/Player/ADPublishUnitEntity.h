// One delivered advert: its material, play time, advertiser page and
// exposure monitors. Monitor lists keep the dictionaries (and records) among
// their elements and drop anything else.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"

class ADOtherMonitorEntity;
class ADMultiOtherMonitorEntity;

class ADPublishUnitEntity : public EntityBase {
 public:
  static constexpr double kDefaultInnerWebForceTime = 8.0;

  std::string materialUrl;
  std::string materialFormat;
  std::optional<double> playTime;
  std::string webPageLink;
  std::optional<double> innerWebForceTime = kDefaultInnerWebForceTime;
  std::string ourMonitorUrl;
  std::vector<std::shared_ptr<ADOtherMonitorEntity>> otherMonitorLists;
  std::vector<std::shared_ptr<ADMultiOtherMonitorEntity>> otherMultiMonitorLists;

  void describe(PropertyVisitor& v) override;

  int wholePlayTime() const;          // 0 when absent or out of range
  double forceTime() const;           // innerWebForceTime, 8 when it is no finite number
  std::vector<std::shared_ptr<ADOtherMonitorEntity>> otherMonitors() const { return otherMonitorLists; }
  std::vector<std::shared_ptr<ADMultiOtherMonitorEntity>> otherMultiMonitors() const { return otherMultiMonitorLists; }
  std::string description() const;
};
