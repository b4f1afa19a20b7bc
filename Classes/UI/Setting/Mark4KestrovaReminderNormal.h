// The rate-the-app reminder the player offers after a long enough play: alert
// 6 asks the user to rate the application in the store. "取消" waits seven
// days, "给好评" opens the store's review page, "不再提示" stops asking; the
// state lives in the preference file's "VersionNormal" branch and is cleared
// for each new application version. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/UI/Setting/Mark4KestrovaReminderBase.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/JsonValue.h"

class KesAlertView;

class Mark4KestrovaReminderNormal : public Mark4KestrovaReminderBase {
 public:
  static constexpr double kDelayMarkSeconds = 604800;
  // The date form of "nexDate4Remind": the day only.
  static constexpr const char* kRemindDatePattern = "yyyy/MM/dd";
  enum Button { kCancelButton = 0, kMarkButton = 1, kNeverButton = 2 };

  std::shared_ptr<KesAlertView> alertView;   // the last question shown

  bool ifNeedMarkRemind() override;
  void markRemind() override;
  void showAlertView() override;
  void markSuccess() override;
  void resetMark() override;

  void delayMarkTime();
  void donotRemindAnyMore();
  void openWebSite();

  // Due on and after the start of the day the text names; an empty or
  // unreadable text is due.
  static bool isRemindDateDue(const std::string& text, kes::WallTime now);

  void alertViewClickedButtonAtIndex(kes::AlertView& alertView, int buttonIndex) override;

 private:
  // Sets a key of the reminder's branch and writes the file; nothing
  // without the branch.
  void store(const char* key, const kes::Json& value);
};
