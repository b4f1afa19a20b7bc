/*
 * Times the wait that a slider drag causes and reports it once playback can go on or has ended.
 * onDragBegin records the starting point, onDrag keeps the latest target, onDragEnd releases the
 * slider, and a later buffer end, stop or failure goes through close, which reports and clears the
 * drag. The ok value is 0 when buffering finished and -1 otherwise.
 */
#include "Classes/UI/StatManager/PlayReportDragBuffer.h"

#include "Classes/UI/StatManager/ReportCenter.h"
#include "Classes/UI/StatManager/StatReportUrl.h"

void PlayReportDragBuffer::reset() {
  ip.reset();
  mediaHashId.clear();
  resetParamsLocked();
}

void PlayReportDragBuffer::resetParams() {
  resetParamsLocked();
}

// Clears the drag but keeps address and hash id, which outlive a single drag; reset clears those
// too.
void PlayReportDragBuffer::resetParamsLocked() {
  dragHappened = false;
  isDraging = false;
  prePlayPos = 0;
  preBufferData = 0;
  dragPlayPos = 0;
  dragStartTm = 0;
}

void PlayReportDragBuffer::setIp(const std::string& address) {
  ip = address;
}

void PlayReportDragBuffer::setMediaHashId(const std::string& hashId) {
  mediaHashId = hashId;
}

// An earlier drag whose buffering never ended is sent as unfinished first.
void PlayReportDragBuffer::onDragBegin(float position, float lastBufferPos) {
  if (dragHappened) {
    report(-1);
    resetParamsLocked();
  }
  isDraging = true;
  prePlayPos = position;
  preBufferData = lastBufferPos;
  dragStartTm = ReportCenter::getCurrentTime();
}

void PlayReportDragBuffer::onDrag(float target) {
  dragHappened = true;
  dragPlayPos = target;
}

void PlayReportDragBuffer::onDragEnd() {
  isDraging = false;
}

void PlayReportDragBuffer::onBufferEnd() { close(0); }
void PlayReportDragBuffer::onStopPlayer() { close(-1); }
void PlayReportDragBuffer::onPlayFailed() { close(-1); }

void PlayReportDragBuffer::close(int ok) {
  // A touch that never moved the slider has no target to report, and while the finger is down the
  // target may still change.
  if (!dragHappened || isDraging) return;
  report(ok);
  resetParamsLocked();
}

void PlayReportDragBuffer::report(int ok) {
  // Returning here still lets the caller clear the drag, so a target of 2.5 s is dropped for good,
  // while exactly 3.0 s is sent.
  if (dragPlayPos < kShortestReportedTarget) return;
  // Counted from the touch, so the time spent dragging is included: 100.0 to 102.5 gives 2500 ms.
  const double bufferMs = (ReportCenter::getCurrentTime() - dragStartTm) * 1000.0;
  ReportCenter::sharedInstance().addReport(StatReportUrl("/ecom_mobile/dbuffer?")
                                               .text("ih", mediaHashId)
                                               .text("svr", ip.value_or(StatReportUrl::kAbsentText))
                                               .integer("ok", ok)
                                               .sixDecimals("dpos", preBufferData * 1000.0f)
                                               .sixDecimals("spos", prePlayPos * 1000.0f)
                                               .sixDecimals("bpos", dragPlayPos * 1000.0f)
                                               .sixDecimals("btm", bufferMs)
                                               .sixDecimals("drate", -1.0)
                                               .finish());
}
