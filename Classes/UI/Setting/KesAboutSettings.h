// The about page's rights line and company line, settings of the
// configuration file (see KesSettingTexts):
//   {"settings": {"aboutRightsLine": "...", "aboutCompanyLine": "..."}}
// Read when asked; without a key (or with no text in it) the default holds.
// Thread-safe.
#pragma once

#include <string>

class KesAboutSettings {
 public:
  static constexpr const char* kDefaultRightsLine = "Copyright © 2012-2026 Kestrova";
  static constexpr const char* kDefaultCompanyLine = "岚舟网络科技有限公司";

  static std::string rightsLine();
  static std::string companyLine();
};
