/*
 * Fetches a play list from the address a notice gave, bypassing the cache, and keeps the parsed
 * reply with its first entry for the handler to read.
 */
#include "Classes/Push/PushMpurlDistribute.h"

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/Push/PushMpurlEntity.h"
#include "Classes/Push/PushPlayListItemEntity.h"
#include "Classes/UI/Common/KesPrompt.h"
#include "Platform/Foundation/Log.h"

void PushMpurlDistribute::requestForPushMpurlData(const std::string& address) {
  auto request = createBaseRequestWithRequestType(kRequestType, 3, shared_from_this());
  request->requestUrl = address;
  request->needChache = false;
  request->timeoutSeconds = 10.0;
  askInfoWithRequestEntity(request);
}

void PushMpurlDistribute::RequestFinish(const ResponseEntity& response) {
  // A reply without a model raises a prompt here, before the delegate hears of it.
  if (!response.returnModel<EntityBase>()) KesPrompt::sharedInstance().showPromptWithType(3);
  sendInfoToUI(response);
}

void PushMpurlDistribute::requestSuccessOperation(const ResponseEntity& response) {
  pushMpurlEntity = response.returnModel<PushMpurlEntity>();
  // Cleared first, so a reply without a model or an entry cannot leave an earlier list's streams
  // to be played.
  playlistEntity.reset();
  if (!pushMpurlEntity) return;
  playlistEntity = pushMpurlEntity->firstEntry();
  if (!playlistEntity) return;
  for (const auto& url : playlistEntity->urlTexts()) kes::Log::line("====str:" + url + "====");
}
