/*
 * Stamps the clock at launch and at each return to the foreground; calculateUsedTime turns the
 * seconds since then into milliseconds, which hiding the app sets back to 0.
 */
#include "Classes/UI/StatManager/QuitReporter.h"

#include "Classes/UI/StatManager/ReportCenter.h"

void QuitReporter::onApplicationStart() { startTime = ReportCenter::getCurrentTime(); }

void QuitReporter::onAppEnterToForeground() { startTime = ReportCenter::getCurrentTime(); }

void QuitReporter::calculateUsedTime() { timeUsed = (ReportCenter::getCurrentTime() - startTime) * 1000.0; }

void QuitReporter::onAppHideToBackground() { resetReportInfo(); }

void QuitReporter::resetReportInfo() { timeUsed = 0; }
