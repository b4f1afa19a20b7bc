// The address of one statistics report: the statistics server's base address,
// the report's path and a query that opens with dev, mac, ver and nt and
// closes with jk and rt. Each value is escaped on its own, so a value that
// holds "&" or "=" cannot add or change a key.
#pragma once

#include <string>

class StatReportUrl {
 public:
  static constexpr int kChannelCode = 1108;
  // What a value not known yet reads as (the play server before it is known).
  static constexpr const char* kAbsentText = "(null)";

  // path as "/ecom_mobile/bootstrap?"; adds the four opening keys.
  explicit StatReportUrl(const std::string& path);

  StatReportUrl& text(const char* key, const std::string& value);
  StatReportUrl& integer(const char* key, long long value);     // "%d"
  StatReportUrl& twoDecimals(const char* key, double value);    // "%.2f"
  StatReportUrl& sixDecimals(const char* key, double value);    // "%f"

  // Adds jk and rt (the whole seconds of now) and answers the address.
  std::string finish();

 private:
  std::string url_;
  bool first_ = true;
};
