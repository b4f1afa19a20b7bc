#include "Classes/UI/StatManager/PlayReportHalt.h"

#include "Classes/UI/StatManager/ReportCenter.h"
#include "Classes/UI/StatManager/StatReportUrl.h"

void PlayReportHalt::reset() {
  std::lock_guard<std::mutex> guard(lock_);
  ip.reset();
  mediaHashId.clear();
  resetParamsLocked();
}

void PlayReportHalt::resetParams() {
  std::lock_guard<std::mutex> guard(lock_);
  resetParamsLocked();
}

// draging follows the finger and is left as it is.
void PlayReportHalt::resetParamsLocked() {
  firstBuffer = true;
  draged = false;
  haltStart = false;
  haltStartTm = 0;
  haltPos = 0;
  haltCount = 0;
  haltTotal = 0;
}

void PlayReportHalt::setIp(const std::string& address) {
  std::lock_guard<std::mutex> guard(lock_);
  ip = address;
}

void PlayReportHalt::setMediaHashId(const std::string& hashId) {
  std::lock_guard<std::mutex> guard(lock_);
  mediaHashId = hashId;
}

void PlayReportHalt::onStartPlay() { resetParams(); }

void PlayReportHalt::onBufferBegin(double position) {
  std::lock_guard<std::mutex> guard(lock_);
  if (firstBuffer || draged || draging || haltStart) return;
  haltPos = position;
  haltStartTm = ReportCenter::getCurrentTime();
  haltStart = true;
}

void PlayReportHalt::onBufferEnd() {
  std::lock_guard<std::mutex> guard(lock_);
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
  std::lock_guard<std::mutex> guard(lock_);
  closeOpenStall(-1);
  draging = true;
}

void PlayReportHalt::onDrag() {
  std::lock_guard<std::mutex> guard(lock_);
  draged = true;
}

void PlayReportHalt::onDragEnd() {
  std::lock_guard<std::mutex> guard(lock_);
  draging = false;
}

void PlayReportHalt::onStopPlayer() {
  std::lock_guard<std::mutex> guard(lock_);
  closeOpenStall(-1);
}

void PlayReportHalt::onPlayFailed() {
  std::lock_guard<std::mutex> guard(lock_);
  closeOpenStall(-1);
}

std::pair<int32_t, double> PlayReportHalt::counters() {
  std::lock_guard<std::mutex> guard(lock_);
  return {haltCount, haltTotal};
}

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
