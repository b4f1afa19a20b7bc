/*
 * Gives each new request a parameter dictionary of its own, already filled with three fixed
 * entries.
 */
#include "Classes/DataCenter/BaseRequestEntity.h"

#include "Classes/DataCenter/RequestDelegate.h"
#include "Classes/DataCenter/UploadFileRequestEntity.h"

BaseRequestEntity::BaseRequestEntity()
    : requestParams(std::make_shared<kes::Json>(kes::Json{{"cli", "ipad"}, {"ver", "1.2.2.2"}, {"jk", kChannelCode}})) {}
