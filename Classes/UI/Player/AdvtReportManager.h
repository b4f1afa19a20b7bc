// The exposure reporter the player view owns for its whole life: the shown
// unit's own monitor (start and end), its outside start and end monitors and
// its outside per-second monitors. The player resets it for every item and
// gives it the advert when one is handed over. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/Player/KSAdvtReport.h"
#include "Classes/UI/Player/OtherAdvtReport.h"
#include "Classes/UI/Player/OtherAdvtReportMulti.h"

class ADPublishUnitEntity;
class PlayAdvtData;

class AdvtReportManager {
 public:
  KSAdvtReport ksReport;
  OtherAdvtReport otherReport;
  OtherAdvtReportMulti otherReportMulti;

  void reset();
  void setReportAdvtData(const std::shared_ptr<PlayAdvtData>& advt);
  void playStartMediaId(const std::string& mediaId);
  void playPos(double seconds, const std::string& mediaId);
  void playEnd(double seconds, const std::string& mediaId);

  // The unit at usedAdIndex, or nullptr (no record, index out of range).
  static std::shared_ptr<ADPublishUnitEntity> validAdEntity(const std::shared_ptr<PlayAdvtData>& advt);
};
