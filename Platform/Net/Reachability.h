// The network-reachability probe: whether the internet in general, or one
// named host, can be reached now, and over which kind of link.
//   0 not reachable, 1 through a cellular link, 2 through any other link.
// The internet probe looks for a default route over an interface that is up;
// a host probe looks the name up (DNS) and asks the kernel for a route to it.
// A status is computed when asked, so a host probe may block on DNS: call it
// from a worker thread (the network-state monitor has one).
//
// The answer can be forced, because test machines have no outside network:
// per host (setForcedHostStatus), for everything (setForcedStatus), or by the
// environment variable KES_FORCE_NETWORK=none|cellular|wifi; in that order of
// precedence. The two probe hosts are settings. All statics are thread-safe.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace kes {

class Reachability {
 public:
  static constexpr int NotReachable = 0;
  static constexpr int ReachableViaCellular = 1;
  static constexpr int ReachableViaOther = 2;

  static std::shared_ptr<Reachability> reachabilityForInternetConnection();
  static std::shared_ptr<Reachability> reachabilityWithHostName(const std::string& hostName);

  int currentReachabilityStatus() const;
  bool isReachable() const { return currentReachabilityStatus() != NotReachable; }
  bool isInternetProbe() const { return hostName_.empty(); }
  const std::string& hostName() const { return hostName_; }   // "" for the internet probe

  // Settings: the first and the second public host to probe.
  static std::string firstProbeHost();
  static std::string secondProbeHost();
  static void setProbeHosts(const std::string& first, const std::string& second);

  // Forcing, for tests and for machines without outside network. nullopt
  // clears. A forced global status also answers the internet probe.
  static void setForcedStatus(std::optional<int> status);
  static void setForcedHostStatus(const std::string& hostName, std::optional<int> status);
  static void clearForcedStatuses();
  // "none" 0, "cellular" 1, "wifi" 2; nullopt for anything else.
  static std::optional<int> statusFromName(const std::string& name);

  explicit Reachability(std::string hostName);

 private:
  int probeInternet() const;
  int probeHost() const;
  std::string hostName_;
};

}  // namespace kes
