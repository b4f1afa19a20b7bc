// The push notice road. One input is read as a notice, the way the push
// socket's listener and `--push FILE` read it, and as each of the two replies
// that say what its message stands for (request types 24 and 25), through
// their services into the models the handler acts on.
// Properties: a notice is refused with a reason, or read as an object no
// deeper than the limit whose sent text reads back the same; its message id is
// exactly the one given (a number as its own text) and reaches the push
// server's query unchanged, beside the other parameters; a reply with an
// error status fails with no model; the push data holds a key only when the
// reply has it, and the play list hands on exactly the address texts of its
// first entry, in order.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/DataCenter/BaseRequestEntity.h"
#include "Classes/DataCenter/DistributeBase.h"
#include "Classes/DataCenter/AsynNetwork.h"
#include "Classes/Push/KesHandlePushNotification.h"
#include "Classes/Push/PushDataEntity.h"
#include "Classes/Push/PushDistribute.h"
#include "Classes/UI/Player/PushMpurlEntity.h"
#include "Classes/UI/Player/PushPlayListItemEntity.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Foundation/TextTrim.h"
#include "Platform/Foundation/UrlEscape.h"
#include "Platform/Push/PushTransport.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/ServiceReply.h"

using kes::Json;
using kes::PushTransport;
using kes::fuzz::check;
using kes::fuzz::deliverReply;

namespace {

int depthOf(const Json& value) {
  if (!value.is_structured()) return 0;
  int deepest = 0;
  for (const auto& member : value) deepest = std::max(deepest, depthOf(member));
  return deepest + 1;
}

// The query of a sent address, each key and value unescaped.
std::map<std::string, std::string> queryOf(const std::string& wire) {
  std::map<std::string, std::string> pairs;
  const auto mark = wire.find('?');
  if (mark == std::string::npos) return pairs;
  size_t from = mark + 1;
  while (from <= wire.size()) {
    size_t end = wire.find('&', from);
    if (end == std::string::npos) end = wire.size();
    const std::string pair = wire.substr(from, end - from);
    const auto equals = pair.find('=');
    check(equals != std::string::npos, "every query pair has its '=': " + pair);
    const std::string key = kes::UrlEscape::unescape(pair.substr(0, equals));
    check(!pairs.count(key), "no query key comes twice: " + key);
    pairs[key] = kes::UrlEscape::unescape(pair.substr(equals + 1));
    from = end + 1;
  }
  return pairs;
}

void checkMessageId(const Json& notice) {
  const std::string id = KesHandlePushNotification::msgIDOf(notice);
  const Json* custom = kes::JsonValue::find(notice, "customdata");
  const Json* given = custom && custom->is_object() ? kes::JsonValue::find(*custom, "msgID") : nullptr;
  if (!given || given->is_structured()) {
    check(id.empty(), "a notice without a usable msgID gives no id");
    return;
  }
  if (given->is_string()) check(id == given->get<std::string>(), "a text msgID is taken exactly");
  if (given->is_number_integer()) check(id == given->dump(), "a whole msgID is its decimal text");
  if (given->is_number_float()) {
    check(!id.empty() && std::strtod(id.c_str(), nullptr) == given->get<double>(),
          "a msgID's text reads as its number");
  }
  if (id.empty()) return;   // nothing is asked for an empty id

  const std::string address = "http://127.0.0.1:8080/api/loadcustomdata.php";
  auto request = DistributeBase::createBaseRequestWithRequestType(PushDistribute::kPushDataType, 3, nullptr);
  Json& params = *request->requestParams;
  params["msgid"] = id;
  const std::string wire = AsynNetwork::wireUrlString(address, params);
  check(wire.starts_with(address + "?"), "the sent address keeps the server's address");
  const auto query = queryOf(wire);
  check(query.size() == params.size(), "the id adds exactly one query parameter");
  check(query.count("msgid") && query.at("msgid") == id, "the id reaches the server unchanged");
  for (const auto& [key, value] : params.items())
    check(query.count(key) && query.at(key) == value.get<std::string>(), "a parameter reaches the server: " + key);
}

// A "succ" reply, unless its data is given as null.
bool succeeds(const Json* reply) {
  const Json* status = reply ? kes::JsonValue::find(*reply, "return") : nullptr;
  const bool nullData = reply && reply->is_object() && reply->contains("data") && (*reply)["data"].is_null();
  return status && *status == "succ" && !nullData;
}

// The first dictionary a model list is made from.
const Json* firstDictionary(const Json& list) {
  if (!list.is_array()) return nullptr;
  for (const auto& element : list)
    if (element.is_object()) return &element;
  return nullptr;
}

void checkPushData(const std::string& body, const Json* reply) {
  check(deliverReply("PushService", "PushDataEntity", body, 500).state == 1, "an error status fails the push data");
  const auto outcome = deliverReply("PushService", "PushDataEntity", body, 200);
  check((outcome.state == 0) == succeeds(reply), "push data is done exactly for a \"succ\" reply");
  if (outcome.state != 0) return;
  auto data = std::dynamic_pointer_cast<PushDataEntity>(outcome.model);
  check(data != nullptr, "a done reply gives the push data");
  const auto holds = [reply](const char* key) { return kes::JsonValue::find(*reply, key) != nullptr; };
  check(data->hasMid == holds("mid") && data->hasPurl == holds("purl") && data->hasMpurl == holds("mpurl"),
        "the push data holds exactly the keys the reply has");
  const std::pair<const char*, const std::string*> fields[] = {
      {"mid", &data->mid}, {"purl", &data->purl}, {"mpurl", &data->mpurl}};
  for (const auto& [key, field] : fields) {
    const Json* given = kes::JsonValue::find(*reply, key);
    if (given && given->is_string()) check(*field == kes::TextTrim::trim(given->get<std::string>()), "kept as given");
  }
}

void checkPlayList(const std::string& body, const Json* reply) {
  check(deliverReply("PushMpurlService", "PushMpurlEntity", body, 404).state == 1,
        "an error status fails the play list");
  const auto outcome = deliverReply("PushMpurlService", "PushMpurlEntity", body, 200);
  check((outcome.state == 0) == succeeds(reply), "the play list is done exactly for a \"succ\" reply");
  if (outcome.state != 0) return;
  auto list = std::dynamic_pointer_cast<PushMpurlEntity>(outcome.model);
  check(list != nullptr, "a done reply gives the play list");
  const Json* entries = kes::JsonValue::find(*reply, "playlist");
  const Json* first = entries ? firstDictionary(*entries) : nullptr;
  check(list->playList.empty() == (first == nullptr), "the play list has an entry exactly when the reply lists one");
  if (!first) return;
  auto entry = list->playList.front();
  check(entry != nullptr, "a play list entry is an item");
  std::vector<std::string> given;
  const Json* urls = kes::JsonValue::find(*first, "urls");
  if (urls && urls->is_array())
    for (const auto& url : *urls)
      if (url.is_string()) given.push_back(url.get<std::string>());
  check(entry->urlTexts() == given, "the addresses handed on are the entry's texts, in order");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  std::string error;
  auto notice = PushTransport::parseNotice(text, error);
  check(notice.has_value() != !error.empty(), "a notice is read, or refused with a reason");
  if (notice) {
    check(notice->is_object(), "a notice is an object");
    check(depthOf(*notice) <= PushTransport::kMaxDepth, "a notice is no deeper than the limit");
    const std::string sent = notice->dump();
    if (sent.size() <= PushTransport::kMaxNoticeBytes) {
      std::string again;
      auto read = PushTransport::parseNotice(sent, again);
      check(read && *read == *notice, "a sent notice reads back the same");
    }
    checkMessageId(*notice);
  }

  auto reply = kes::JsonValue::parse(text);
  const Json* value = reply ? &*reply : nullptr;
  checkPushData(text, value);
  checkPlayList(text, value);
  return 0;
}
