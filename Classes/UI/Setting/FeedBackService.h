// The service of the feedback submission: an URL-encoded form POST of the
// six form fields (cli, type, askDescription, contact-type, contact-value,
// ver) to the feedback address, whose query carries what is left of the
// request's parameters (cli, jk, ver). The reply is the standard envelope
// and carries no model. One shared object serves every submission.
#pragma once

#include <memory>

#include "Classes/DataCenter/NetWorkServiceBase.h"

class FeedBackService : public NetWorkServiceBase {
 public:
  static constexpr const char* kFormFields[] = {"cli", "type", "askDescription", "contact-type", "contact-value", "ver"};
  // Only in the form, never in the query.
  static constexpr const char* kFormOnlyFields[] = {"askDescription", "contact-type", "contact-value", "type"};

  static std::shared_ptr<FeedBackService> sharedInstance();

  std::string getInfoEntityFromNetWithRequest(const DataCenterRequestEntity& request) override;
};
