/*
 * Builds the address of an exposure report and hands it to the report queue. The media id and the
 * MAC text go into their empty parameters, while the time is simply appended, which is why the
 * monitor must end in "t=".
 */
#include "Classes/UI/Player/KSAdvtReport.h"

#include <cmath>

#include "Classes/UI/StatManager/ReportCenter.h"
#include "Classes/Utility/SystemProperties.h"
#include "Platform/Foundation/UrlEscape.h"

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// With key "mid" and value "7", "?mid=&t=" becomes "?mid=7&t=". A parameter that already has a
// value, or stands last, is left alone.
void KSAdvtReport::fillFirst(std::string& url, const std::string& key, const std::string& value) {
  if (value.empty()) return;
  const size_t at = url.find(key + "=&");
  if (at == std::string::npos) return;
  url.insert(at + key.size() + 1, kes::UrlEscape::escapeComponent(value));
}

std::optional<std::string> KSAdvtReport::reportAddress(const std::optional<std::string>& monitor,
                                                       const std::string& mediaId, const std::string& mac,
                                                       double seconds) {
  if (!monitor || !endsWith(*monitor, "t=")) return std::nullopt;
  std::string url = *monitor;
  fillFirst(url, "mid", mediaId);
  fillFirst(url, "mac", mac);
  // Whole milliseconds, held between 0 and 9.0e15 so that the cast cannot overflow: 1.2345 seconds
  // gives 1234.
  const double ms = std::isfinite(seconds) ? std::trunc(seconds * 1000.0) : 0.0;
  url += std::to_string(static_cast<long long>(std::max(0.0, std::min(ms, 9.0e15))));
  return url;
}

void KSAdvtReport::reportMediaId(const std::string& mediaId, double seconds) {
  if (auto url = reportAddress(monitorUrl, mediaId, SystemProperties::macAddress(), seconds))
    ReportCenter::sharedInstance().addReport(*url);
}
