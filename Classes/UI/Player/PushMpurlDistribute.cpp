/*
 * Requests the play list at a given address and keeps both the whole list and its first entry. A
 * reply with no model also shows the connection-failed prompt, and in either case the reload
 * delegate is told.
 */
#include "Classes/UI/Player/PushMpurlDistribute.h"

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/Common/KesPrompt.h"
#include "Platform/Foundation/Log.h"

void PushMpurlDistribute::requestForPushMpurlData(const std::string& address) {
  auto request = createBaseRequestWithRequestType(kPlayListType, 3, shared_from_this());
  // The given address is set on the request itself, together with a timeout of its own.
  request->requestUrl = address;
  request->timeoutSeconds = kTimeoutSeconds;
  askInfoWithRequestEntity(request);
}

void PushMpurlDistribute::RequestFinish(const ResponseEntity& response) {
  // The prompt comes first, so it is already requested when the delegate reacts.
  if (!response.returnModel<EntityBase>()) KesPrompt::sharedInstance().showPromptWithType(KesPromptType::ConnectionFailed);
  sendInfoToUI(response);
}

void PushMpurlDistribute::requestSuccessOperation(const ResponseEntity& response) {
  pushMpurlEntity = response.returnModel<PushMpurlEntity>();
  // Cleared before the check, so that an empty list does not leave the entry of an earlier reply
  // behind.
  playlistEntity.reset();
  if (!pushMpurlEntity || pushMpurlEntity->playList.empty()) return;
  playlistEntity = pushMpurlEntity->playList.front();
  for (const auto& url : playlistEntity->urlTexts()) kes::Log::format("====str:%s====", url.c_str());
}
