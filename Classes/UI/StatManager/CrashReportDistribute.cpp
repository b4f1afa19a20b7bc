#include "Classes/UI/StatManager/CrashReportDistribute.h"

#include <atomic>

#include "Platform/Foundation/Log.h"

namespace {
std::atomic<int> uploads{0};
}

void CrashReportDistribute::uploadCrashInfo() {
  KES_LOG_TRACE();
  ++uploads;
}

int CrashReportDistribute::uploadCount() { return uploads.load(); }
