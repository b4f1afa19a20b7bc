// The service of the usage-log permission query (type 23) and the log and
// crash uploads (types 21, 22). Their servers answer without the "return"
// envelope: type 23 gives a JSON object whose "flag" member becomes the reply
// (a kes::Json, null when missing); 21 and 22 give plain text, which becomes
// the reply as a std::string with every space removed. Nothing is cached; the
// request's own state is passed on unchanged.
#pragma once

#include "Classes/DataCenter/NetWorkServiceBase.h"

class StatService : public NetWorkServiceBase {
 public:
  std::string getInfoEntityFromNetWithRequest(const DataCenterRequestEntity& request) override;
  void NetworkReturn(const std::shared_ptr<RequestEntity>& request) override;

  static std::string withoutSpaces(const std::string& text);
};
