// The program's typed alerts: a caller names a type (0 to 7) and a delegate
// and gets an alert with that type's fixed title, message and buttons (the
// cancel button first, index 0). The delegate tells the alerts apart by
// alertType(). Make them with initWithType(); show() as any alert. Main
// thread only; the delegate is not retained.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/JsonValue.h"
#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/AlertViewDelegate.h"

class KesAlertView : public kes::AlertView {
 public:
  using Delegate = std::weak_ptr<kes::AlertViewDelegate>;

  // nullptr for a type of 8 or more. subInfo: the offered version text for
  // type 4; types 6 and 7 take it and ignore it; the rest have none.
  static std::shared_ptr<KesAlertView> initWithType(unsigned type, Delegate alertViewDelegate,
                                                    const kes::Json& subInfo = nullptr);

  static std::shared_ptr<KesAlertView> initWithType_BootWithoutNetWork(Delegate delegate);
  static std::shared_ptr<KesAlertView> initWithType_PlayFailed(Delegate delegate);
  static std::shared_ptr<KesAlertView> initWithType_FileClearedByiOS(Delegate delegate);
  static std::shared_ptr<KesAlertView> initWithType_ClearPlayHistory(Delegate delegate);
  static std::shared_ptr<KesAlertView> initWithType_NewVersionAvilable(Delegate delegate, const kes::Json& subInfo);
  static std::shared_ptr<KesAlertView> initWithType_NetWorkUnReachable(Delegate delegate);
  static std::shared_ptr<KesAlertView> initWithType_MarkNormal(Delegate delegate, const kes::Json& subInfo);
  static std::shared_ptr<KesAlertView> initWithType_MarkBreakBeta(Delegate delegate, const kes::Json& subInfo);

  unsigned alertType() const { return alertType_; }

  // Only through the initializers above; public for std::make_shared.
  KesAlertView(unsigned type, std::optional<std::string> title, const std::string& message, Delegate delegate,
               std::optional<std::string> cancelButtonTitle, const std::vector<std::string>& otherButtonTitles);

 private:
  unsigned alertType_;
};
