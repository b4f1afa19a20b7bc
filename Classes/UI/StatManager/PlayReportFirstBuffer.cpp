/*
 * Measures how long a play needs before its first buffering ends, and reports how that wait came
 * out. onStartPlay opens the measurement, and the first event that reaches close sends the report
 * and shuts it until the next start. The ok value tells the endings apart: 0 for buffered, -1 for
 * failed, -3 for stopped and -7 for sent to the background.
 */
#include "Classes/UI/StatManager/PlayReportFirstBuffer.h"

#include "Classes/UI/StatManager/ReportCenter.h"
#include "Classes/UI/StatManager/StatReportUrl.h"

void PlayReportFirstBuffer::reset() {
  ip.reset();
  mediaHashId.clear();
  resetParamsLocked();
}

void PlayReportFirstBuffer::resetParams() {
  resetParamsLocked();
}

void PlayReportFirstBuffer::resetParamsLocked() {
  reported = false;
  startBuffer = false;
  playPos = 0;
  startPlayTm = 0;
}

void PlayReportFirstBuffer::setIp(const std::string& address) {
  ip = address;
}

void PlayReportFirstBuffer::setMediaHashId(const std::string& hashId) {
  mediaHashId = hashId;
}

void PlayReportFirstBuffer::onStartPlay(float position) {
  // Must come first, since it clears the reported flag of the previous play and would wipe the
  // values set below.
  resetParamsLocked();
  playPos = position;
  startPlayTm = ReportCenter::getCurrentTime();
  startBuffer = true;
}

void PlayReportFirstBuffer::onBufferEnd() { close(0); }
void PlayReportFirstBuffer::onStopPlayer() { close(-3); }
void PlayReportFirstBuffer::onPlayFailed() { close(-1); }
void PlayReportFirstBuffer::onAppEnterBack() { close(-7); }

void PlayReportFirstBuffer::close(int ok) {
  // Buffer ends keep arriving during playback; once one has been reported, or before any start,
  // they are ignored here.
  if (reported || !startBuffer) return;
  const double bufferMs = (ReportCenter::getCurrentTime() - startPlayTm) * 1000.0;
  ReportCenter::sharedInstance().addReport(StatReportUrl("/ecom_mobile/fbuffer?")
                                               .text("ih", mediaHashId)
                                               .text("svr", ip.value_or(StatReportUrl::kAbsentText))
                                               .integer("ok", ok)
                                               .sixDecimals("bpos", playPos * 1000.0f)
                                               .sixDecimals("btm", bufferMs)
                                               .sixDecimals("drate", -1.0)
                                               .finish());
  reported = true;
}
