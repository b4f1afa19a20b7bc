/*
 * Turns each load call into a request with a type number and a source, and files the reply by that
 * same type. What the reply must be matched with, a page number or a task, travels in the
 * request's assistantObj and is read back in requestSuccessOperation. The results are plain
 * members that a later good reply of the same type replaces.
 */
#include "Classes/UI/MediaPage/MeidaPageDistribute.h"

#include <any>

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/Common/KesPrompt.h"
#include "Classes/UI/MediaPage/CommentEntity.h"
#include "Classes/UI/MediaPage/MediaPageEntity.h"
#include "Classes/UI/MediaPage/MediaPageTaskBaseInfoEntity.h"
#include "Classes/UI/MediaPage/StagePhotoEntity.h"

namespace {

constexpr double kDownloadInfoTimeoutSeconds = 10.0;

void setPageParams(BaseRequestEntity& request, const std::string& mediaId, int page, int pageSize) {
  kes::Json& params = *request.requestParams;
  params["id"] = mediaId;
  params["page"] = std::to_string(page);
  params["pagesize"] = std::to_string(pageSize);
  // Stored as an int, the exact type pageOf asks for; another integer type here would make pageOf
  // answer 0.
  request.assistantObj = page;
}

// The pointer form of any_cast gives null for a different content instead of throwing, and the
// page then counts as 0.
int pageOf(const ResponseEntity& response) {
  const int* page = std::any_cast<int>(&response.assistantObj);
  return page ? *page : 0;
}

}  // namespace

MeidaPageDistribute::~MeidaPageDistribute() {
  mediaInfo.reset();
  statgePhotoEntity.reset();
  commentEntity.reset();
  downloadInfo.reset();
  taskInfo.reset();
}

bool MeidaPageDistribute::isPageRequestValid(const std::string& mediaId, int page, int pageSize) {
  return !mediaId.empty() && page >= 0 && pageSize > 0;
}

bool MeidaPageDistribute::loadMediaInfoByMediaId(const std::string& mediaId, bool useCache) {
  if (mediaId.empty()) return false;
  // shared_from_this needs the object to be owned by a shared_ptr already.
  auto request = createBaseRequestWithRequestType(kMediaInfoType, sourceTypeFor(useCache), shared_from_this());
  (*request->requestParams)["mid"] = mediaId;
  return send(request);
}

bool MeidaPageDistribute::loadStagePhotosMeida(const std::string& mediaId, int page, int pageSize, bool useCache) {
  if (!isPageRequestValid(mediaId, page, pageSize)) return false;
  auto request = createBaseRequestWithRequestType(kStagePhotosType, sourceTypeFor(useCache), shared_from_this());
  setPageParams(*request, mediaId, page, pageSize);
  return send(request);
}

bool MeidaPageDistribute::loadCommentsMeida(const std::string& mediaId, int page, int pageSize, bool useCacheL) {
  if (!isPageRequestValid(mediaId, page, pageSize)) return false;
  auto request = createBaseRequestWithRequestType(kCommentsType, sourceTypeFor(useCacheL), shared_from_this());
  setPageParams(*request, mediaId, page, pageSize);
  return send(request);
}

bool MeidaPageDistribute::requestDownloadInfo(const std::shared_ptr<MediaPageTaskBaseInfoEntity>& task) {
  // Nothing is sent without an address, so no reply would ever end the waiting prompt; it is taken
  // down here before the failure is shown.
  if (!task || task->durl.empty()) {
    KesPrompt::sharedInstance().hidePromptWithType(KesPromptType::Waiting);
    KesPrompt::sharedInstance().showPromptWithType(KesPromptType::TaskAddingFailed);
    return false;
  }
  // Always source type 2, since this call has no cache choice to offer.
  auto request = createBaseRequestWithRequestType(kDownloadInfoType, 2, shared_from_this());
  request->requestUrl = task->durl;
  request->timeoutSeconds = kDownloadInfoTimeoutSeconds;
  // The task itself rides along, so the reply can be paired with it even if the caller has dropped
  // its pointer.
  request->assistantObj = task;
  return send(request);
}

// An answer from the reply cache arrives inside the ask and gives no id, so
// "handed to the data center" is all the answer says.
bool MeidaPageDistribute::send(const std::shared_ptr<BaseRequestEntity>& request) {
  askInfoWithRequestEntity(request);
  return true;
}

// Passes the reply on whatever its outcome; storing results is the work of
// requestSuccessOperation.
void MeidaPageDistribute::RequestFinish(const ResponseEntity& response) { sendInfoToUI(response); }

void MeidaPageDistribute::requestSuccessOperation(const ResponseEntity& response) {
  switch (response.requestType) {
    case kMediaInfoType:
      mediaInfo = response.returnModel<MediaPageEntity>();
      break;
    case kStagePhotosType:
      statgePhotoEntity = response.returnModel<StagePhotoEntity>();
      break;
    case kCommentsType:
      commentEntity = response.returnModel<CommentEntity>();
      // The page comes from the request, not from the reply's content. The check is needed because
      // a reply of another class leaves no entity to write to.
      if (commentEntity) commentEntity->currentPage = pageOf(response);
      break;
    case kDownloadInfoType: {
      auto model = response.returnModel<EntityBase>();
      // The model is fetched as the base class, so its class name is compared by hand; any other
      // class clears downloadInfo.
      downloadInfo = model && model->className() == "DownloadInfoEntity" ? model : nullptr;
      // Leaves before taskInfo is touched, so after an unexpected reply taskInfo still names the
      // earlier task.
      if (!downloadInfo) break;
      // The type must match what requestDownloadInfo stored, a shared_ptr to the task; otherwise
      // the cast gives null and taskInfo stays as it was.
      if (auto task = std::any_cast<std::shared_ptr<MediaPageTaskBaseInfoEntity>>(&response.assistantObj)) {
        taskInfo = *task;
      }
      break;
    }
    default:
      break;
  }
}
