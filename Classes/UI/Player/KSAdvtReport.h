// The service's own exposure monitor of the shown ad unit: one report at the
// start and one at the end, the monitor address with the media id and the
// MAC text filled in and the milliseconds shown appended, queued through the
// report queue. Main thread only.
#pragma once

#include <optional>
#include <string>

class KSAdvtReport {
 public:
  std::optional<std::string> monitorUrl;

  void report_start(const std::string& mediaId) { reportMediaId(mediaId, 0.0); }
  void report_end(const std::string& mediaId, double seconds) { reportMediaId(mediaId, seconds); }
  void reset() { monitorUrl.reset(); }

  // The address sent, or nullopt when the monitor gives none (absent, or not
  // ending in "t=").
  static std::optional<std::string> reportAddress(const std::optional<std::string>& monitor,
                                                  const std::string& mediaId, const std::string& mac, double seconds);
  // Inserts the escaped value after the first "key=" directly followed by
  // "&"; an empty value changes nothing. The advertiser page's link uses it too.
  static void fillFirst(std::string& url, const std::string& key, const std::string& value);

 private:
  void reportMediaId(const std::string& mediaId, double seconds);
};
