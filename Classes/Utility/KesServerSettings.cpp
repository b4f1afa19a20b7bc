/*
 * Holds one base address per server role for the whole process. The first read or single-role
 * change loads the map: the built-in defaults go in for the whole role list, then each usable
 * entry of the file's "servers" object replaces its own default. Later calls work on the map alone
 * until reload() runs. configurationSection() stays outside this: it parses the file anew on each
 * call and touches no stored address.
 */
#include "Classes/Utility/KesServerSettings.h"

#include <cctype>
#include <cstdlib>

#include "Platform/Foundation/AppFolders.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Net/HttpRequest.h"

namespace {

using Role = KesServerSettings::Role;

// Defaults, file entries and setAllBaseAddresses() all go by this list. A role added to the enum
// but not here would get no address from them, and baseAddress() would return "" for it.
const Role kRoles[] = {Role::JsonFrontEnd, Role::AdServer,   Role::StatisticsServer, Role::LogUploadServer,
                       Role::UpdateServer, Role::PushServer, Role::FeedbackServer,   Role::ServerTable};

const char* defaultAddress(Role role) {
  // There is no default case, so a compiler that checks enum switches can point out a new role
  // without an address.
  switch (role) {
    case Role::JsonFrontEnd: return "http://frontend.kestrova.example";
    case Role::AdServer: return "http://ad.kestrova.example";
    case Role::StatisticsServer: return "http://stat.kestrova.example";
    case Role::LogUploadServer: return "http://log.kestrova.example";
    case Role::UpdateServer: return "http://update.kestrova.example";
    case Role::PushServer: return "http://push.kestrova.example";
    case Role::FeedbackServer: return "http://feedback.kestrova.example";
    case Role::ServerTable: return "http://frontend.kestrova.example";
  }
  return "";
}

bool isWebAddress(const std::string& address) { return kes::HttpRequest::isWebAddress(address); }

// Strips all slashes at the end, not just one: "host//" becomes "host". Callers append paths that
// bring their own "/".
std::string withoutTrailingSlash(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

}  // namespace

KesServerSettings& KesServerSettings::shared() {
  // Created on first use and never deleted, so the reference stays valid even while other static
  // objects are destroyed at exit.
  static KesServerSettings* settings = new KesServerSettings();
  return *settings;
}

const char* KesServerSettings::keyOfRole(Role role) {
  switch (role) {
    case Role::JsonFrontEnd: return "frontend";
    case Role::AdServer: return "ad";
    case Role::StatisticsServer: return "statistics";
    case Role::LogUploadServer: return "logUpload";
    case Role::UpdateServer: return "update";
    case Role::PushServer: return "push";
    case Role::FeedbackServer: return "feedback";
    case Role::ServerTable: return "serverTable";
  }
  return "";
}

std::string KesServerSettings::configurationPath() {
  // An empty KES_CONFIG counts as unset.
  if (const char* path = std::getenv("KES_CONFIG"); path && *path) return path;
  return kes::FileManager::join(kes::FileManager::deletingLastComponent(kes::AppFolders::documents()), "kestrova.conf");
}

kes::Json KesServerSettings::configurationSection(const std::string& name) {
  const auto text = kes::FileManager::readFile(configurationPath());
  const auto parsed = text ? kes::JsonValue::parse(*text) : std::nullopt;
  // A missing file, text that does not parse and a top level that is not an object all end as {}.
  if (!parsed || !parsed->is_object()) return kes::Json::object();
  return kes::JsonValue::object(*parsed, name);
}

std::string KesServerSettings::baseAddress(Role role) {
  loadIfNeeded();
  return addresses_[role];
}

void KesServerSettings::setBaseAddress(Role role, const std::string& address) {
  // Loading comes first; otherwise the next read would still load, and put the default or the
  // file's address over this one.
  loadIfNeeded();
  addresses_[role] = withoutTrailingSlash(address);
}

void KesServerSettings::setAllBaseAddresses(const std::string& address) {
  // Counts as loaded without reading the file, so no later call loads over these addresses.
  loaded_ = true;
  for (Role role : kRoles) addresses_[role] = withoutTrailingSlash(address);
}

void KesServerSettings::reload() {
  // The load starts by rewriting every role, so addresses set by hand are dropped as well.
  loaded_ = false;
  loadIfNeeded();
}

void KesServerSettings::applyDefaults() {
  for (Role role : kRoles) addresses_[role] = defaultAddress(role);
}

void KesServerSettings::loadIfNeeded() {
  if (loaded_) return;
  // Set before the file is tried, so a missing or malformed file is not read again on each
  // request.
  loaded_ = true;
  // Done before the early returns below, which rely on the defaults already being in place.
  applyDefaults();
  std::string path = configurationPath();
  auto text = kes::FileManager::readFile(path);
  if (!text) return;
  auto parsed = kes::JsonValue::parse(*text);
  if (!parsed || !parsed->is_object()) {
    kes::Log::format("Configuration file %s is not a JSON object; using the default servers", path.c_str());
    return;
  }
  kes::Json servers = kes::JsonValue::object(*parsed, "servers");
  for (Role role : kRoles) {
    const kes::Json* value = kes::JsonValue::find(servers, keyOfRole(role));
    // Leaving a role out is allowed, so it is passed over without a log line.
    if (!value) continue;
    // Checked after the trailing "/" goes: "http://" alone would leave "http:".
    std::string address = value->is_string() ? withoutTrailingSlash(value->get<std::string>()) : "";
    if (!isWebAddress(address)) {
      kes::Log::format("Configuration: server \"%s\" is not an http or https address; using the default",
                       keyOfRole(role));
      continue;
    }
    addresses_[role] = address;
  }
}
