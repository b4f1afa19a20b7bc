/*
 * Passes the playing ad's progress to three reporters, which take their addresses from the ad unit
 * in use. setReportAdvtData must come before the start of play, or the reporters have no addresses
 * of this ad to work with. Start and end go to all three, positions in between only to the
 * multi-point one.
 */
#include "Classes/UI/Player/AdvtReportManager.h"

#include <cmath>

#include "Classes/UI/Player/ADPublishEntity.h"
#include "Classes/UI/Player/PlayAdvtData.h"

namespace {

int wholeSeconds(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return 0;
  // Capped before the cast, as a double beyond the int range would be undefined; 12.9 gives 12.
  return static_cast<int>(std::min(std::trunc(seconds), 1e9));
}

}  // namespace

std::shared_ptr<ADPublishUnitEntity> AdvtReportManager::validAdEntity(const std::shared_ptr<PlayAdvtData>& advt) {
  if (!advt || !advt->adEntity || !advt->adEntity->adPublishEntity) return nullptr;
  return advt->adEntity->adPublishEntity->unitAt(advt->adEntity->usedAdIndex);
}

void AdvtReportManager::reset() {
  ksReport.reset();
  otherReport.reset();
  otherReportMulti.reset();
}

void AdvtReportManager::setReportAdvtData(const std::shared_ptr<PlayAdvtData>& advt) {
  auto unit = validAdEntity(advt);
  // Without a unit the reporters keep their earlier addresses; reset() is what empties them.
  if (!unit) return;
  ksReport.monitorUrl = unit->ourMonitorUrl;
  otherReport.monitorStartAndEndArray = unit->otherMonitors();
  otherReportMulti.monitorPointAndUrlArray = unit->otherMultiMonitors();
}

void AdvtReportManager::playStartMediaId(const std::string& mediaId) {
  ksReport.report_start(mediaId);
  otherReport.report_start();
  otherReportMulti.report_time(0);
}

void AdvtReportManager::playPos(double seconds, const std::string&) { otherReportMulti.report_time(wholeSeconds(seconds)); }

void AdvtReportManager::playEnd(double seconds, const std::string& mediaId) {
  // Gets the unrounded seconds, unlike the multi-point reporter below.
  ksReport.report_end(mediaId, seconds);
  otherReport.report_end();
  otherReportMulti.report_time(wholeSeconds(seconds));
}
