// Query joining for the request road. The joined text is the address followed
// by the parameters sorted by key, unescaped: the transport escapes each key
// and value for the wire, and the reply cache names its files after this text.
#pragma once

#include <string>

#include "Platform/Foundation/JsonValue.h"

class Utility_UrlString {
 public:
  // "?k=v" for the first pair when the address has no "?", "&k=v" otherwise.
  static std::string jointUrlString(const std::string& url, const kes::Json& requestParamDic);
  // "dev|%@;chan|%d;res|%@": the device text, the channel code, the screen resolution.
  static std::string tesvarExtString();
  // A parameter value as it stands in a query: text as is, numbers in decimal.
  static std::string textOfValue(const kes::Json& value);
};
