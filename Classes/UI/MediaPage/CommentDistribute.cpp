/*
 * Asks for one page of a title's comments and keeps the parsed reply, marked with the page number
 * that travelled along with the request.
 */
#include "Classes/UI/MediaPage/CommentDistribute.h"

#include <any>

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/UI/MediaPage/CommentEntity.h"
#include "Classes/UI/MediaPage/MeidaPageDistribute.h"

namespace {
constexpr double kCommentsTimeoutSeconds = 10.0;
}  // namespace

CommentDistribute::~CommentDistribute() { commentEntity.reset(); }

bool CommentDistribute::loadCommentsMeida(const std::string& mediaId, int page, int pageSize) {
  if (!MeidaPageDistribute::isPageRequestValid(mediaId, page, pageSize)) return false;
  auto request = createBaseRequestWithRequestType(kCommentsType, 2, shared_from_this());
  kes::Json& params = *request->requestParams;
  params["id"] = mediaId;
  params["page"] = std::to_string(page);
  params["pagesize"] = std::to_string(pageSize);
  // Has to stay an int: requestSuccessOperation reads it with any_cast<int>, which gives null for
  // another type, and the page would then be recorded as 0.
  request->assistantObj = page;
  request->timeoutSeconds = kCommentsTimeoutSeconds;
  askInfoWithRequestEntity(request);
  return true;
}

void CommentDistribute::RequestFinish(const ResponseEntity& response) { sendInfoToUI(response); }

void CommentDistribute::requestSuccessOperation(const ResponseEntity& response) {
  // A reply of another request type leaves the kept page untouched.
  if (response.requestType != static_cast<int>(kCommentsType)) return;
  commentEntity = response.returnModel<CommentEntity>();
  const int* page = std::any_cast<int>(&response.assistantObj);
  if (commentEntity) commentEntity->currentPage = page ? *page : 0;
}
