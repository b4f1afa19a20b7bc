#include "Classes/UI/MainView/Model/SelectiveChannelUnReadNotifyController.h"

SelectiveChannelUnReadNotifyController& SelectiveChannelUnReadNotifyController::sharedInstance() {
  static SelectiveChannelUnReadNotifyController* shared = new SelectiveChannelUnReadNotifyController();
  return *shared;
}
