/*
 * Passes the network question to CurrentNetType and the prompt to the shared KesPrompt, keeping no
 * state of its own.
 */
#include "Classes/Utility/NetworkSupporting.h"

#include "Classes/Common/KesPrompt.h"
#include "Classes/Utility/CurrentNetType.h"

bool NetworkSupporting::isInternetAccess() { return CurrentNetType::netWorkAccessable(); }

void NetworkSupporting::showFailRespondBox() { KesPrompt::sharedInstance().showPromptWithType(KesPromptType::NoNetwork, nullptr); }
