// How every embedded web page's script dialogs are answered: a script
// alert becomes a plain alert with one "确定" button; a script confirmation
// is declined at once without asking the user. install() makes these the
// dialog handlers of every web view; the web view calls them when its page
// asks. Main thread only.
#pragma once

#include <string>

class JavaScriptAlert {
 public:
  JavaScriptAlert() = delete;

  static void install();
  static void webViewRunJavaScriptAlertPanelWithMessage(const std::string& message);
  // Always false: the page hears that the user declined.
  static bool webViewRunJavaScriptConfirmPanelWithMessage(const std::string& message);
  // A plain alert with no title, no delegate and the one button "确定".
  static void aleart(const std::string& message);
};
