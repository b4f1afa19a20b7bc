/*
 * Every call looks its key up in the configuration file afresh, so an edited file shows without a
 * restart.
 */
#include "Classes/UI/Setting/KesAboutSettings.h"

#include "Classes/Utility/KesSettingTexts.h"

std::string KesAboutSettings::rightsLine() {
  return KesSettingTexts::textOfKey("aboutRightsLine").value_or(kDefaultRightsLine);
}

std::string KesAboutSettings::companyLine() {
  return KesSettingTexts::textOfKey("aboutCompanyLine").value_or(kDefaultCompanyLine);
}
