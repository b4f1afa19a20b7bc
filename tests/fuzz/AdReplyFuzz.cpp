// The ad server's replies: one input as each of the version map, the ad
// configuration, the material list and the delivery, through the ad service
// into its model; the model's archive for the reply cache and its restore;
// what the pipeline takes from each model; and a material's row in the
// material table and back.
// Properties: the service takes a reply exactly when it is a non-empty object
// and its status is not an error; addresses are kept as given (trimmed, the
// configuration map's entries untouched); materials and units are the
// dictionaries of their lists; play times and report points are whole numbers
// inside the int range, force times finite; a material's file is a plain name
// inside the ad cache folder, or the material is refused; its row reads back
// the same; a restored model answers the same as the one it was made from.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/DataCenter/EntityBase.h"
#include "Classes/UI/Player/ADMaterialListsEntity.h"
#include "Classes/UI/Player/ADMultiOtherMonitorEntity.h"
#include "Classes/UI/Player/ADOtherMonitorEntity.h"
#include "Classes/UI/Player/ADPublishEntity.h"
#include "Classes/UI/Player/ADRedirectConfigEntity.h"
#include "Classes/UI/Player/ADVersionMapEntity.h"
#include "Classes/UI/Player/AdDataDistribute.h"
#include "Classes/UI/Player/AdMaterialDBEntity.h"
#include "Classes/UI/Player/DBServiceADMaterial.h"
#include "Classes/UI/Player/RedirectConfigPlayEntity.h"
#include "Classes/Utility/AppInfomation.h"
#include "Classes/Utility/KesFilePathManager.h"
#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Foundation/KeyedArchive.h"
#include "Platform/Foundation/TextTrim.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/ServiceReply.h"

using kes::Json;
using kes::fuzz::check;

namespace {

// Kept as a global because the exit handler that removes the folder takes no arguments.
std::filesystem::path g_home;

void removeHome() {
  // With an error code, remove_all reports a failure there instead of throwing, which would end
  // the process from inside an exit handler.
  std::error_code ignored;
  std::filesystem::remove_all(g_home, ignored);
}

// The reply through the ad service; a done one, and only one, gives its model.
std::shared_ptr<EntityBase> answer(const std::string& model, const std::string& body, int status) {
  const auto outcome = kes::fuzz::deliverReply("ADNetWorkService", model, body, status);
  // State 0 is the done state. The comparison works both ways: it catches a done reply without a
  // model as well as a failed one that still carries a model.
  check((outcome.state == 0) == (outcome.model != nullptr), "a done reply, and only one, gives its model");
  if (outcome.model) check(outcome.model->className() == model, "the model is of the asked class: " + model);
  return outcome.model;
}

// The model through the reply cache's archive, as a later cache answer gives it.
template <class T>
std::shared_ptr<T> restored(const T& model) {
  // The archive is turned into bytes and back, so anything lost in the encoding shows up too. The
  // next steps dereference the results, so this code relies on check not returning after a
  // failure.
  auto read = kes::KeyedArchive::decode(kes::KeyedArchive::encode(model.archive()));
  check(read.has_value(), "an ad model's archive reads back");
  // The cast gives null both when nothing was restored and when the object is of another class, so
  // one check covers both.
  auto again = std::dynamic_pointer_cast<T>(EntityBase::unarchive(*read));
  check(again != nullptr, "an ad model restores to its class");
  return again;
}

void checkKeptText(const Json& reply, const char* key, const std::string& field) {
  const Json* given = kes::JsonValue::find(reply, key);
  if (given && given->is_string())
    check(field == kes::TextTrim::trim(given->get<std::string>()), std::string("kept as given: ") + key);
}

// The dictionaries a model list is made of: none unless the first element
// that is not null is one.
size_t dictionariesOf(const Json* list) {
  // The first entry that is not null decides for the whole list: [null, {}, 5, {}] counts 2, while
  // [5, {}] counts 0.
  const Json* first = list ? EntityBase::firstListEntry(*list) : nullptr;
  if (!first || !first->is_object()) return 0;
  size_t count = 0;
  for (const auto& element : *list) count += element.is_object();
  return count;
}

// The pointers refer into the given list, so they are valid only while the parsed reply lives.
// Unlike dictionariesOf, this doesn't look at the first element, so callers match the counts
// before they pair by index.
std::vector<const Json*> dictionaryElements(const Json& list) {
  std::vector<const Json*> out;
  for (const auto& element : list)
    if (element.is_object()) out.push_back(&element);
  return out;
}

// A member of the reply given as a JSON number.
std::optional<double> givenNumber(const Json& dictionary, const char* key) {
  const Json* given = kes::JsonValue::find(dictionary, key);
  // A number written as text is left out, so the callers judge only values whose meaning needs no
  // conversion rule.
  if (!given || !given->is_number()) return std::nullopt;
  return given->get<double>();
}

void checkVersionMap(const ADVersionMapEntity& map, const Json& reply) {
  checkKeptText(reply, "default_ad_config", map.default_ad_config_url);
  const Json* entries = kes::JsonValue::find(reply, "ad_config_map");
  // The app's own version is asked for even if the map is missing or empty, so the fallback to the
  // default address is tried then as well.
  std::vector<std::string> versions{AppInfomation::getAppVersion()};
  if (entries && entries->is_object())
    for (const auto& [version, unused] : entries->items()) versions.push_back(version);
  auto again = restored(map);
  for (const auto& version : versions) {
    const auto url = map.configUrlForVersion(version);
    check(!url || !url->empty(), "a configuration address is never empty");
    const Json* entry = entries && entries->is_object() ? kes::JsonValue::find(*entries, version) : nullptr;
    // An entry that is empty or not text counts as no address: {"1.0": ""} has to read the default
    // for version 1.0.
    if (entry && entry->is_string() && !entry->get<std::string>().empty())
      check(url == entry->get<std::string>(), "a version's own address is taken as given");
    else
      check(url.value_or("") == map.default_ad_config_url, "a version without an address reads the default");
    // The optionals are compared whole, so "no address" has to survive the archive as well as an
    // address does.
    check(again->configUrlForVersion(version) == url, "a restored map answers the same");
  }
}

void checkConfiguration(const ADRedirectConfigEntity& config, const Json& reply) {
  const std::pair<const char*, const std::string*> addresses[] = {{"mats_url", &config.mats_url},
                                                                   {"buffer_fp_url", &config.buffer_fp_url},
                                                                   {"local_fp_url", &config.local_fp_url},
                                                                   {"source_sys", &config.source_sys}};
  for (const auto& [key, field] : addresses) checkKeptText(reply, key, *field);
  auto play = RedirectConfigPlayEntity::fromConfig(config);
  // The value has to be finite whatever the key holds; the exact 15 is expected only when the key
  // is absent.
  check(std::isfinite(play->fp_force_time), "the longest pre-roll is a finite number");
  if (!kes::JsonValue::find(reply, "fp_force_time")) check(play->fp_force_time == 15.0, "15 s without the key");
  // The number is cut to a whole one before it is compared with 1, so 1.9 switches on while 0.9
  // and 2 do not.
  if (auto given = givenNumber(reply, "fp_switch")) check(play->fp_switch == (std::trunc(*given) == 1.0), "switch");
  check(play->b_buffer_ad == !config.buffer_fp_url.empty() && play->b_local_ad == !config.local_fp_url.empty(),
        "a delivery kind is on exactly when it has an address");
  // The request has to begin with the configured address, unchanged, and go straight on with "&".
  check(AdDataDistribute::materialListUrl(config.mats_url).starts_with(config.mats_url + "&"),
        "the material list is asked at the address given");
  // The two are compared through their descriptions, so this check sees a switch only if the
  // description shows it.
  check(RedirectConfigPlayEntity::fromConfig(*restored(config))->description() == play->description(),
        "a restored configuration gives the same switches");
}

void checkMaterialRow(const AdMaterialDBEntity& record) {
  DBServiceADMaterial& table = DBServiceADMaterial::sharedInstance();
  // The table outlives a single input and rows are looked up by file name. The row is removed
  // before and after, so that a leftover can't be read in place of the new one.
  table.deleteMaterialInfoRecordByfileName(record.fileName);
  check(table.addMaterialInfoRecord(record), "a material's row is written");
  auto read = table.adMaterialInfoWithFileName(record.fileName);
  check(read.has_value(), "a material's row is found by its file name");
  check(read->adID == record.adID && read->downloadUrl == record.downloadUrl && read->savingPath == record.savingPath &&
            read->checkSum == record.checkSum && read->size == record.size,
        "a material's row reads back the same");
  // Beyond the stored columns, the play information built from the row has to match the one built
  // from the original record.
  check((read->playTime == record.playTime) && read->adMaterialPlayInfo()->description() ==
                                                   record.adMaterialPlayInfo()->description(),
        "a material read back plays the same");
  table.deleteMaterialInfoRecordByfileName(record.fileName);
}

// A material is either refused, and then its file name has to be unusable, or accepted, and then
// its path, play time and table row are checked.
void checkMaterial(const ADMaterialEntity& material, const Json& dictionary) {
  checkKeptText(dictionary, "url", material.downloadUrl);
  checkKeptText(dictionary, "id", material.adID);
  auto record = AdMaterialDBEntity::createFromADMaterialEntity(material);
  // The name is worked out from the address separately from the record, so that it is known even
  // when the record was refused.
  const std::string name = AdMaterialDBEntity::lastComponent(material.downloadUrl);
  if (!record) {
    check(name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos,
          "only an unusable file name refuses a material: " + name);
    return;
  }
  const std::filesystem::path folder = KesFilePathManager::sharedInstance().adCacheDirectory();
  const std::filesystem::path file = record->savingPath;
  check(record->fileName == name && file.filename() == name, "the file is named after the address");
  // Comparing the parent alone isn't enough: "folder/.." has the parent "folder" and the file name
  // "..", so it would pass. Its normal form differs from the path, and that is what catches it.
  check(file.parent_path() == folder && file.lexically_normal() == file, "the file stays inside the ad cache folder");
  auto info = record->adMaterialPlayInfo();
  check(std::isfinite(info->time) && info->time == std::trunc(info->time), "a material's play time is whole seconds");
  // A time such as 12.7 has to become 12. For an infinite or undefined time there is no value to
  // compare, so only the finite whole result above is required.
  if (std::isfinite(material.playTime))
    check(info->time == std::trunc(material.playTime), "a material's play time is kept");
  checkMaterialRow(*record);
}

void checkMaterialList(const ADMaterialListsEntity& list, const Json& reply) {
  const Json* given = kes::JsonValue::find(reply, "material_list");
  const auto materials = list.materials();
  check(materials.size() == dictionariesOf(given), "a material per dictionary of the list");
  // The reply may have no list at all, so this return has to come before the list is dereferenced
  // below.
  if (materials.empty()) return;
  const auto dictionaries = dictionaryElements(*given);
  // The i-th material belongs to the i-th dictionary. This pairing holds only because the counts
  // were matched first.
  for (size_t i = 0; i < materials.size(); ++i) checkMaterial(materials[i], *dictionaries[i]);
  const auto again = restored(list)->materials();
  check(again.size() == materials.size(), "a restored list has the same materials");
  for (size_t i = 0; i < again.size(); ++i) {
    check(again[i].adID == materials[i].adID && again[i].downloadUrl == materials[i].downloadUrl &&
              again[i].playTime == materials[i].playTime && again[i].size == materials[i].size &&
              again[i].checkSum == materials[i].checkSum,
          "a restored material is the same");
  }
}

void checkUnit(const ADPublishUnitEntity& unit, const Json& dictionary) {
  checkKeptText(dictionary, "material", unit.materialUrl);
  checkKeptText(dictionary, "link", unit.webPageLink);
  checkKeptText(dictionary, "monitor", unit.ourMonitorUrl);
  const auto time = givenNumber(dictionary, "time");
  const int whole = unit.wholePlayTime();
  // The limit keeps the cast inside the range of int, as converting a larger double would be
  // undefined. 7.9 gives 7 and -0.5 gives 0; larger times are not compared here.
  if (time && std::fabs(*time) < 1e9) check(whole == static_cast<int>(std::trunc(*time)), "a unit's whole play time");
  if (!kes::JsonValue::find(dictionary, "time")) check(whole == 0, "a unit without a play time shows nothing");
  check(std::isfinite(unit.forceTime()), "a unit's force time is finite");
  // Without its key the force time is exactly 8; with the key present, only finiteness is
  // required.
  if (!kes::JsonValue::find(dictionary, "innerweb_force_time")) check(unit.forceTime() == 8.0, "8 s without the key");

  const std::pair<const char*, size_t> monitors[] = {{"other_monitors", unit.otherMonitors().size()},
                                                     {"other_monitors_multi", unit.otherMultiMonitors().size()}};
  for (const auto& [key, count] : monitors) {
    const Json* list = kes::JsonValue::find(dictionary, key);
    // Monitors are counted without the rule about the first element that units and materials
    // follow: [5, {}] gives one monitor here, but would give no unit.
    const size_t given = list && list->is_array() ? dictionaryElements(*list).size() : 0;
    check(count == given, std::string("a monitor per dictionary: ") + key);
  }
  for (const auto& monitor : unit.otherMultiMonitors()) {
    // A monitor without a whole point is skipped. If there is one, a report point has to stand
    // behind it, and 12.9 has to give 12.
    if (auto point = monitor->wholePoint()) {
      check(monitor->reportPoint && *point == static_cast<int>(std::trunc(*monitor->reportPoint)), "a whole point");
    }
  }
}

void checkDelivery(const ADPublishEntity& delivery, const Json& reply) {
  checkKeptText(reply, "ap", delivery.adPlaceCode);
  const Json* given = kes::JsonValue::find(reply, "ad_list");
  const auto units = delivery.units();
  // units() must not drop any entry of the stored list, so the two sizes have to agree before the
  // units are compared with the reply.
  check(units.size() == delivery.adPublishUnitList.size(), "every listed unit is a unit");
  check(units.size() == dictionariesOf(given), "a unit per dictionary of the list");
  // The list is dereferenced only when there are units, and the count above has just shown that
  // these came from it.
  if (!units.empty()) {
    const auto dictionaries = dictionaryElements(*given);
    for (size_t i = 0; i < units.size(); ++i) checkUnit(*units[i], *dictionaries[i]);
  }
  check(restored(delivery)->description() == delivery.description(), "a restored delivery is the same");
}

}  // namespace

// libFuzzer calls this once before the first input. The home has to be set here, before any
// service or table is used, so that their files land in the temporary folder.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // /dev/shm is held in memory, which keeps the file work of each input cheap; /tmp is the
  // fallback. mkdtemp writes the final name into the array, so a string constant would not do.
  char folder[] = "/dev/shm/kes-ad-fuzz-XXXXXX";
  if (!::mkdtemp(folder)) {
    char fallback[] = "/tmp/kes-ad-fuzz-XXXXXX";
    if (!::mkdtemp(fallback)) std::abort();
    g_home = fallback;
  } else {
    g_home = folder;
  }
  kes::AppFolders::setHome(g_home.string());
  kes::AppFolders::ensureExist();
  // Registered after g_home was constructed, so the handler runs before that path is destroyed. It
  // runs on a normal exit and not after an abort.
  std::atexit(removeHome);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  // The size is passed on, so zero bytes inside the input stay part of the body.
  const std::string body(reinterpret_cast<const char*>(bytes), size);
  auto parsed = kes::JsonValue::parse(body);
  // What the service should accept, worked out here from the bytes alone: "{}", "[]" and "5" are
  // all valid JSON, but none of them is to be taken.
  const bool takes = parsed && parsed->is_object() && !parsed->empty();
  static const char* const kModels[] = {"ADVersionMapEntity", "ADRedirectConfigEntity", "ADMaterialListsEntity",
                                        "ADPublishEntity"};
  for (const char* name : kModels) {
    // The same body is sent with an error status first, so even a well-formed reply has to be
    // refused there.
    check(answer(name, body, 502) == nullptr, std::string("an error status fails the reply: ") + name);
    auto model = answer(name, body, 200);
    check((model != nullptr) == takes, std::string("a non-empty object, and only one, is taken: ") + name);
    if (!model) continue;
    // The class of the model selects the check. The parsed reply holds a value here, because the
    // check above lets a model through only for a non-empty object.
    if (auto map = std::dynamic_pointer_cast<ADVersionMapEntity>(model)) checkVersionMap(*map, *parsed);
    if (auto config = std::dynamic_pointer_cast<ADRedirectConfigEntity>(model)) checkConfiguration(*config, *parsed);
    if (auto list = std::dynamic_pointer_cast<ADMaterialListsEntity>(model)) checkMaterialList(*list, *parsed);
    if (auto delivery = std::dynamic_pointer_cast<ADPublishEntity>(model)) checkDelivery(*delivery, *parsed);
  }
  return 0;
}
