/*
 * Reports the span and duration of a play when it stops or fails. onStartPlay records position and
 * time, and close adds the end, takes the stall totals from the shared PlayReportHalt and sends
 * one report. Those totals are complete if the stall reporter has handled the same event before.
 */
#include "Classes/UI/StatManager/PlayReportWath.h"

#include <cmath>

#include "Classes/UI/StatManager/PlayReportHalt.h"
#include "Classes/UI/StatManager/ReportCenter.h"
#include "Classes/UI/StatManager/StatReportUrl.h"

PlayReportWath::PlayReportWath(std::shared_ptr<PlayReportHalt> halt) : reportHalt(std::move(halt)) {}

void PlayReportWath::reset() {
  mediaHashId.clear();
}

void PlayReportWath::resetParams() {
  resetParamsLocked();
}

void PlayReportWath::resetParamsLocked() {
  reported = false;
  startPlayPos = 0;
  endPlayPos = 0;
  startPlayTm = 0;
}

void PlayReportWath::setMediaHashId(const std::string& hashId) {
  mediaHashId = hashId;
}

void PlayReportWath::onStartPlay(double position) {
  // Also clears reported, which lets this new play send its own report.
  resetParamsLocked();
  startPlayPos = position;
  startPlayTm = ReportCenter::getCurrentTime();
  startSeen_ = true;
}

void PlayReportWath::onStopPlayer(double position) { close(position); }
void PlayReportWath::onPlayFailed(double position) { close(position); }

void PlayReportWath::close(double position) {
  // A stop after a failure finds reported set and sends nothing more.
  if (reported || !startSeen_) return;
  // Starting at 10.0 and ending at 10.6 gives 10600 for both spos and epos; ending at 70.0 gives
  // 10000 and 70000.
  endPlayPos = position;
  // A play that hardly moved counts as starting where it ended.
  if (std::fabs(endPlayPos - startPlayPos) < 1.0) startPlayPos = endPlayPos;
  const auto [stalls, stallSeconds] = reportHalt ? reportHalt->counters() : std::pair<int32_t, double>{0, 0.0};
  // Wall-clock time, so stalls and pauses are part of it and it can exceed the distance between
  // the positions.
  const double watchMs = (ReportCenter::getCurrentTime() - startPlayTm) * 1000.0;
  ReportCenter::sharedInstance().addReport(StatReportUrl("/ecom_mobile/playtm?")
                                               .text("ih", mediaHashId)
                                               .sixDecimals("spos", startPlayPos * 1000.0)
                                               .sixDecimals("epos", endPlayPos * 1000.0)
                                               .sixDecimals("vtm", watchMs)
                                               .integer("pn", stalls)
                                               .sixDecimals("tu", stallSeconds * 1000.0)
                                               .finish());
  reported = true;
}
