/*
 * Turns a feedback request into a form POST. The form fields are first copied out of the request's
 * parameters, then those meant only for the form are erased, and what remains is left for the
 * query. The service registers itself by name during static initialization.
 */
#include "Classes/UI/Setting/FeedBackService.h"

#include "Classes/DataCenter/DataCenterRequestEntity.h"
#include "Classes/DataCenter/RequestEntity.h"

namespace {
[[maybe_unused]] const bool kRegistered = (NetWorkServiceBase::registerServiceClass(
                                               "FeedBackService", [] { return FeedBackService::sharedInstance(); }),
                                           true);
}  // namespace

std::shared_ptr<FeedBackService> FeedBackService::sharedInstance() {
  // The shared pointer is on the heap and is not deleted, so the service stays usable while other
  // static objects are destroyed at exit.
  static std::shared_ptr<FeedBackService>* shared =
      new std::shared_ptr<FeedBackService>(std::make_shared<FeedBackService>());
  return *shared;
}

std::string FeedBackService::getInfoEntityFromNetWithRequest(const DataCenterRequestEntity& request) {
  if (request.requestUrl.empty()) return "";
  auto transfer = makeRequestEntity(request);
  kes::Json& params = transfer->requestParamDic;
  for (const char* field : kFormFields) {
    // A field the request lacks is still sent, as empty text.
    auto value = params.find(field);
    transfer->postFormDataDic[field] = value != params.end() ? *value : kes::Json("");
  }
  // Must follow the copying loop, or these fields would reach the form empty. cli and ver are not
  // erased and so go out in both places.
  for (const char* field : kFormOnlyFields) params.erase(field);
  transfer->networkType = 1;
  return sendRequest(transfer);
}
