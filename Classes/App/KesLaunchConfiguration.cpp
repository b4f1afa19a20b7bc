/*
 * Reads the run's own options from the command line and applies the configuration file they name.
 * The order is parse(), useConfigurationFile(), then applyProbeHosts(), which reads the settings
 * the second step reloaded.
 */
#include "Classes/App/KesLaunchConfiguration.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Classes/Utility/KesServerSettings.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Net/Reachability.h"

KesLaunchConfiguration KesLaunchConfiguration::parse(int argc, const char* const* argv) {
  KesLaunchConfiguration c;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      c.showVersion = true;
    } else if (std::strcmp(argv[i], "--config") == 0) {
      // A following option is not taken as the value: "--config --version" sets the error, yet the
      // next turn still reads --version. Options not known here are passed over.
      if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
        c.error = "--config needs a value";
      } else {
        c.configFile = argv[++i];
      }
    }
  }
  return c;
}

bool KesLaunchConfiguration::useConfigurationFile() {
  if (configFile.empty()) return true;
  auto text = kes::FileManager::readFile(configFile);
  if (!text) {
    error = "cannot read the configuration file " + configFile;
    return false;
  }
  // Checked before the environment changes, so a bad file leaves the settings as they were.
  auto parsed = kes::JsonValue::parse(*text);
  if (!parsed || !parsed->is_object()) {
    error = "the configuration file " + configFile + " is not a JSON object";
    return false;
  }
  ::setenv("KES_CONFIG", configFile.c_str(), 1);
  KesServerSettings::shared().reload();
  return true;
}

void KesLaunchConfiguration::applyProbeHosts() {
  std::vector<std::string> hosts;
  // Entries that are empty or not strings are skipped: from "", 5, "a", "b", "c" the hosts set are
  // a and b.
  for (const auto& host : kes::JsonValue::array(KesServerSettings::configurationSection("reachability"), "probeHosts")) {
    if (host.is_string() && !host.get<std::string>().empty()) hosts.push_back(host.get<std::string>());
  }
  if (hosts.empty()) return;
  const std::string& first = hosts[0];
  const std::string& second = hosts.size() > 1 ? hosts[1] : hosts[0];
  kes::Reachability::setProbeHosts(first, second);
  kes::Log::format("Reachability probe hosts: %s, %s", first.c_str(), second.c_str());
}
