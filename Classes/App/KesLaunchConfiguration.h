// What the process entry takes from the command line besides the host's
// options: --version, and --config FILE, the configuration file of the run.
// That file (JSON) names the server base addresses (read by KesServerSettings)
// and the two reachability probe hosts:
//   {"servers": {...}, "reachability": {"probeHosts": ["127.0.0.1", "127.0.0.1"]}}
// A file that names one probe host probes it twice. Main thread, before the
// application starts.
#pragma once

#include <string>

class KesLaunchConfiguration {
 public:
  bool showVersion = false;   // --version
  std::string configFile;     // --config FILE
  std::string error;          // set when the command line is wrong

  static KesLaunchConfiguration parse(int argc, const char* const* argv);

  // Makes configFile the configuration of this run ($KES_CONFIG); false with
  // error set when it cannot be read as a JSON object.
  bool useConfigurationFile();
  // Sets the reachability probe hosts the configuration file names; the
  // others keep their defaults.
  static void applyProbeHosts();
};
