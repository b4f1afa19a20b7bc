/*
 * Builds query text by walking a JSON object and turning each value into plain text, and assembles
 * a one-line device description from three other sources.
 */
#include "Classes/Utility/Utility_UrlString.h"

#include "Classes/Utility/AppInfomation.h"
#include "Classes/Utility/SystemProperties.h"
#include "Classes/Utility/UIDeviceDev.h"

std::string Utility_UrlString::textOfValue(const kes::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
  if (value.is_number_integer()) {
    // The unsigned branch keeps values above the signed 64-bit maximum from coming out negative.
    return value.is_number_unsigned() ? std::to_string(value.get<unsigned long long>())
                                      : std::to_string(value.get<long long>());
  }
  if (value.is_null()) return "";
  return value.dump();   // floats and containers, as JSON writes them
}

std::string Utility_UrlString::jointUrlString(const std::string& url, const kes::Json& requestParamDic) {
  std::string joined = url;
  // Null, arrays and other non-objects leave the address as it was.
  if (!requestParamDic.is_object()) return joined;
  // An address that already has a query is continued: "a?x=1" with {"b": true} becomes
  // "a?x=1&b=1".
  bool first = url.find('?') == std::string::npos;
  // A JSON object keeps its keys in ascending byte order: upper case sorts first.
  for (const auto& [key, value] : requestParamDic.items()) {
    joined += first ? "?" : "&";
    joined += key;
    joined += "=";
    joined += textOfValue(value);
    first = false;
  }
  return joined;
}

std::string Utility_UrlString::tesvarExtString() {
  return "dev|" + UIDeviceDev::dev() + ";chan|" + AppInfomation::kChannelCode + ";res|" +
         SystemProperties::screenResolutionString();
}
