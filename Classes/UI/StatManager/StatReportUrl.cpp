/*
 * Grows one address string by escaped key=value pairs; the typed writers all end in text(), which
 * places the separators. The constructor writes the opening keys and finish() appends the closing
 * ones to the same string, so finish() is called once, after the report's own values.
 */
#include "Classes/UI/StatManager/StatReportUrl.h"

#include <cstdio>

#include "Classes/Utility/KesServerSettings.h"
#include "Classes/UI/StatManager/ReportCenter.h"
#include "Classes/Utility/AppInfomation.h"
#include "Classes/Utility/CurrentNetType.h"
#include "Classes/Utility/SystemProperties.h"
#include "Classes/Utility/UIDeviceDev.h"
#include "Platform/Foundation/UrlEscape.h"

namespace {
std::string formatted(const char* pattern, double value) {
  char buffer[64];
  // snprintf cuts a very long number to 63 characters rather than writing past the buffer.
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}
}  // namespace

StatReportUrl::StatReportUrl(const std::string& path)
    : url_(KesServerSettings::shared().baseAddress(KesServerSettings::Role::StatisticsServer) + path) {
  text("dev", UIDeviceDev::dev());
  text("mac", SystemProperties::macAddress());
  text("ver", AppInfomation::getAppVersion());
  integer("nt", CurrentNetType::netType());
}

StatReportUrl& StatReportUrl::text(const char* key, const std::string& value) {
  // The path already ends in "?", so the first pair takes no "&": "?dev=a" and then "&mac=b".
  if (!first_) url_ += '&';
  first_ = false;
  url_ += key;
  url_ += '=';
  url_ += kes::UrlEscape::escapeComponent(value);
  return *this;
}

StatReportUrl& StatReportUrl::integer(const char* key, long long value) { return text(key, std::to_string(value)); }

StatReportUrl& StatReportUrl::twoDecimals(const char* key, double value) { return text(key, formatted("%.2f", value)); }

StatReportUrl& StatReportUrl::sixDecimals(const char* key, double value) { return text(key, formatted("%f", value)); }

std::string StatReportUrl::finish() {
  integer("jk", kChannelCode);
  integer("rt", static_cast<long long>(ReportCenter::getCurrentTime()));
  return url_;
}
