/*
 * Binds a transfer to its delegate and delivers the outcome only while that delegate lives,
 * remembering its runtime class beside the weak reference.
 */
#include "Classes/DataCenter/RequestEntity.h"

#include "Classes/DataCenter/RequestDelegate.h"
#include "Classes/DataCenter/ResponseEntity.h"
#include "Classes/DataCenter/UploadFileRequestEntity.h"

RequestEntity::RequestEntity() : responseEntity(std::make_shared<ResponseEntity>()) {}

void RequestEntity::setRequestDelegate(const std::shared_ptr<RequestDelegate>& delegate) {
  requestDelegate_ = delegate;
  // Cleared first, so that setting null or a weakly held delegate also drops the hold on the
  // previous one.
  orginalClass.reset();
  heldUntilDelivered_.reset();
  if (!delegate) return;
  orginalClass = std::type_index(typeid(*delegate));
  if (delegate->staysAliveUntilDelivered()) heldUntilDelivered_ = delegate;
}

void RequestEntity::requestReturn(const ResponseEntity& response) {
  auto delegate = requestDelegate_.lock();
  heldUntilDelivered_.reset();   // `delegate` keeps it for the call
  if (!delegate || !orginalClass || std::type_index(typeid(*delegate)) != *orginalClass) return;
  delegate->RequestFinish(response);
}
