/*
 * Answers web page script dialogs through two handlers registered once for the web view class.
 */
#include "Classes/Common/JavaScriptAlert.h"

#include <memory>

#include "Platform/Net/WebView.h"
#include "Platform/UIKit/AlertView.h"

void JavaScriptAlert::install() {
  // Both handlers are static functions, so no object has to outlive the registration.
  kes::WebView::setScriptDialogHandlers(webViewRunJavaScriptAlertPanelWithMessage,
                                        webViewRunJavaScriptConfirmPanelWithMessage);
}

void JavaScriptAlert::webViewRunJavaScriptAlertPanelWithMessage(const std::string& message) { aleart(message); }

bool JavaScriptAlert::webViewRunJavaScriptConfirmPanelWithMessage(const std::string&) { return false; }

// With an empty delegate, nobody is told when the button is pressed.
void JavaScriptAlert::aleart(const std::string& message) {
  // The window keeps a shown alert alive; nothing here holds on to it.
  auto alert = std::make_shared<kes::AlertView>(std::nullopt, message, std::weak_ptr<kes::AlertViewDelegate>(),
                                                std::string("确定"), std::vector<std::string>{});
  alert->show();
}
