/*
 * Detects interruptions of normal playback, reports each and sums them up for the watch-time
 * report. onBufferBegin opens a stall unless the start or a drag explains the buffering, and
 * closeOpenStall ends it on a buffer end, a drag, a stop or a failure. The flags firstBuffer,
 * draged and draging decide which buffer ends belong to a stall.
 */
#include "Classes/UI/StatManager/PlayReportHalt.h"

#include "Classes/UI/StatManager/ReportCenter.h"
#include "Classes/UI/StatManager/StatReportUrl.h"

void PlayReportHalt::reset() {
  ip.reset();
  mediaHashId.clear();
  resetParamsLocked();
}

void PlayReportHalt::resetParams() {
  resetParamsLocked();
}

// draging follows the finger and is left as it is.
void PlayReportHalt::resetParamsLocked() {
  // True from the start, so buffering counts as start-up until the first buffer end.
  firstBuffer = true;
  draged = false;
  haltStart = false;
  haltStartTm = 0;
  haltPos = 0;
  haltCount = 0;
  haltTotal = 0;
}

void PlayReportHalt::setIp(const std::string& address) {
  ip = address;
}

void PlayReportHalt::setMediaHashId(const std::string& hashId) {
  mediaHashId = hashId;
}

void PlayReportHalt::onStartPlay() { resetParams(); }

void PlayReportHalt::onBufferBegin(double position) {
  // A repeated begin is ignored while a stall is open, so the stall keeps its first position and
  // time.
  if (firstBuffer || draged || draging || haltStart) return;
  haltPos = position;
  haltStartTm = ReportCenter::getCurrentTime();
  haltStart = true;
}

// The order of the tests matters. The first end closes the start-up phase, ends under the finger
// are skipped, and the first one after release clears draged, so stalls count again from the next
// begin.
void PlayReportHalt::onBufferEnd() {
  if (firstBuffer) {
    firstBuffer = false;
  } else if (draging) {
    return;
  } else if (draged) {
    draged = false;
  } else if (haltStart) {
    closeOpenStall(0);
  }
}

void PlayReportHalt::onDragBegin() {
  closeOpenStall(-1);
  draging = true;
}

void PlayReportHalt::onDrag() {
  draged = true;
}

void PlayReportHalt::onDragEnd() {
  draging = false;
}

void PlayReportHalt::onStopPlayer() {
  closeOpenStall(-1);
}

void PlayReportHalt::onPlayFailed() {
  closeOpenStall(-1);
}

std::pair<int32_t, double> PlayReportHalt::counters() {
  return {haltCount, haltTotal};
}

// The haltStart check makes repeated closing harmless: a failure followed by a stop reports one
// stall. Stalls of 1.5 s and 2 s leave the counters at 2 and 3.5.
void PlayReportHalt::closeOpenStall(int ok) {
  if (!haltStart) return;
  haltStart = false;
  const double length = ReportCenter::getCurrentTime() - haltStartTm;
  haltCount += 1;
  haltTotal += length;
  ReportCenter::sharedInstance().addReport(StatReportUrl("/ecom_mobile/stuck?")
                                               .text("ih", mediaHashId)
                                               .text("svr", ip.value_or(StatReportUrl::kAbsentText))
                                               .integer("ok", ok)
                                               .sixDecimals("stkpos", haltPos * 1000.0)
                                               .sixDecimals("stktm", length * 1000.0)
                                               .sixDecimals("drate", -1.0)
                                               .finish());
}
