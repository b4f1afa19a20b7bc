/*
 * Answers whether the network, or one host, can be reached and over which kind of link.
 * currentReachabilityStatus() first looks for a forced status and only without one probes the
 * system: the routing tables for the internet in general, or a DNS lookup and a kernel route for a
 * named host. Both probes end in an interface name, which statusOfInterface() turns into a status.
 * The forced values and probe hosts sit in one process-wide Settings object, whose mutex guards
 * each access.
 */
#include "Platform/Net/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

namespace kes {

namespace {

struct Settings {
  std::mutex mutex;
  std::string firstHost = "example.com";
  std::string secondHost = "example.org";
  std::optional<int> forced;
  std::map<std::string, int> forcedHosts;
};

Settings& settings() {
  // Never deleted, so threads still probing during exit do not meet a destroyed mutex.
  static Settings* s = new Settings();
  return *s;
}

std::optional<int> forcedByEnvironment() {
  const char* value = std::getenv("KES_FORCE_NETWORK");
  if (!value) return std::nullopt;
  // An unknown word gives nullopt, the same as an unset variable, and the real probe runs.
  return Reachability::statusFromName(value);
}

std::optional<int> forcedStatus(const std::string& hostName) {
  Settings& s = settings();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // The internet probe has an empty host name and so skips the per-host table, going straight to
    // the global status.
    if (!hostName.empty()) {
      auto it = s.forcedHosts.find(hostName);
      if (it != s.forcedHosts.end()) return it->second;
    }
    if (s.forced) return s.forced;
  }
  return forcedByEnvironment();
}

// Modem links carry these names (ModemManager, ppp, Qualcomm drivers).
bool isCellularInterface(const std::string& name) {
  // rfind with position 0 can match only at the start: "wwan0" counts as cellular, "mywwan0" does
  // not.
  for (const char* prefix : {"wwan", "wwp", "ppp", "rmnet", "ccmni"})
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

bool interfaceIsUp(const std::string& name) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  // The list has an entry per address, so one interface can appear several times. IFF_UP says it
  // is enabled, IFF_RUNNING that it is operational; an enabled port without a cable normally lacks
  // the second.
  for (ifaddrs* a = list; a; a = a->ifa_next)
    if (a->ifa_name && name == a->ifa_name && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING)) up = true;
  freeifaddrs(list);
  return up;
}

int statusOfInterface(const std::string& name) {
  return isCellularInterface(name) ? Reachability::ReachableViaCellular : Reachability::ReachableViaOther;
}

// Interfaces that carry a default route, IPv4 then IPv6.
std::vector<std::string> defaultRouteInterfaces() {
  std::vector<std::string> names;
  std::ifstream v4("/proc/net/route");
  std::string line;
  std::getline(v4, line);   // column titles
  while (std::getline(v4, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags;
    fields >> iface >> destination >> gateway >> flags;
    // Both columns are hexadecimal text. An all-zero destination marks the default route, and bit
    // 0x1 of the flags says the route is up: "0003" passes, "0002" does not.
    if (destination == "00000000" && (std::strtoul(flags.c_str(), nullptr, 16) & 0x1)) names.push_back(iface);
  }
  std::ifstream v6("/proc/net/ipv6_route");
  while (std::getline(v6, line)) {
    std::istringstream fields(line);
    std::string destination, prefix, skip, iface;
    fields >> destination >> prefix;
    // Skips source, source prefix, next hop, metric, reference count, use count and flags, so that
    // the tenth column, the interface, is read next.
    for (int i = 0; i < 7; ++i) fields >> skip;
    fields >> iface;
    // The kernel may list a default entry on lo that rejects traffic, which must not count as a
    // connection.
    if (destination == std::string(32, '0') && prefix == "00" && iface != "lo") names.push_back(iface);
  }
  return names;
}

std::string interfaceOfLocalAddress(const sockaddr* local) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return {};
  std::string found;
  for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
    // ifa_addr is null for interfaces without an address, and the casts below are valid only when
    // the families match.
    if (!a->ifa_addr || a->ifa_addr->sa_family != local->sa_family) continue;
    if (local->sa_family == AF_INET) {
      auto* x = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
      auto* y = reinterpret_cast<const sockaddr_in*>(local);
      if (x->sin_addr.s_addr == y->sin_addr.s_addr) found = a->ifa_name;
    } else if (local->sa_family == AF_INET6) {
      auto* x = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
      auto* y = reinterpret_cast<const sockaddr_in6*>(local);
      if (std::memcmp(&x->sin6_addr, &y->sin6_addr, sizeof(in6_addr)) == 0) found = a->ifa_name;
    }
  }
  freeifaddrs(list);
  return found;
}

// Asks the kernel for a route to the address: connecting a datagram socket
// picks the route and the local address without sending anything.
std::optional<std::string> routeInterface(const addrinfo* address) {
  int fd = socket(address->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  // Three outcomes: nullopt when no route was found, a name when the interface is known, and an
  // empty string when there is a route but its local address matched no interface.
  std::optional<std::string> result;
  sockaddr_storage target{};
  std::memcpy(&target, address->ai_addr, address->ai_addrlen);
  // The lookup was made without a service and leaves the port at 0, so one is filled in for
  // connect.
  if (target.ss_family == AF_INET) reinterpret_cast<sockaddr_in*>(&target)->sin_port = htons(80);
  if (target.ss_family == AF_INET6) reinterpret_cast<sockaddr_in6*>(&target)->sin6_port = htons(80);
  if (connect(fd, reinterpret_cast<sockaddr*>(&target), address->ai_addrlen) == 0) {
    sockaddr_storage local{};
    socklen_t length = sizeof(local);
    // After connect the socket carries the local address the kernel chose, which leads back to the
    // interface.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0)
      result = interfaceOfLocalAddress(reinterpret_cast<sockaddr*>(&local));
  }
  close(fd);
  return result;
}

}  // namespace

std::shared_ptr<Reachability> Reachability::reachabilityForInternetConnection() {
  return std::make_shared<Reachability>("");
}

std::shared_ptr<Reachability> Reachability::reachabilityWithHostName(const std::string& hostName) {
  return std::make_shared<Reachability>(hostName);
}

Reachability::Reachability(std::string hostName) : hostName_(std::move(hostName)) {}

int Reachability::currentReachabilityStatus() const {
  // A forced answer returns before any DNS lookup, so it cannot block on one.
  if (auto forced = forcedStatus(hostName_)) return *forced;
  return isInternetProbe() ? probeInternet() : probeHost();
}

int Reachability::probeInternet() const {
  int best = NotReachable;
  for (const auto& name : defaultRouteInterfaces()) {
    if (!interfaceIsUp(name)) continue;
    int status = statusOfInterface(name);
    // Any other link outranks a cellular one. With ppp0 listed before eth0 and both up, best
    // becomes 1, the loop goes on, and eth0 returns 2.
    if (status == ReachableViaOther) return status;
    best = status;
  }
  return best;
}

int Reachability::probeHost() const {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Naming one socket type avoids getting each address once per type.
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(hostName_.c_str(), nullptr, &hints, &found) != 0) return NotReachable;
  int status = NotReachable;
  // Tries the addresses in order until one has a route, so a host whose IPv6 address is unroutable
  // can still be reached over IPv4. Unlike the internet probe, it accepts a cellular result at
  // once.
  for (addrinfo* a = found; a && status == NotReachable; a = a->ai_next) {
    auto iface = routeInterface(a);
    // An empty name still proves a route exists, so it counts as reachable over a link of unknown
    // kind.
    if (iface) status = iface->empty() ? ReachableViaOther : statusOfInterface(*iface);
  }
  freeaddrinfo(found);
  return status;
}

std::string Reachability::firstProbeHost() {
  std::lock_guard<std::mutex> lock(settings().mutex);
  // The copy is made before the lock is released, so a concurrent setProbeHosts() cannot disturb
  // it.
  return settings().firstHost;
}

std::string Reachability::secondProbeHost() {
  std::lock_guard<std::mutex> lock(settings().mutex);
  return settings().secondHost;
}

void Reachability::setProbeHosts(const std::string& first, const std::string& second) {
  std::lock_guard<std::mutex> lock(settings().mutex);
  settings().firstHost = first;
  settings().secondHost = second;
}

void Reachability::setForcedStatus(std::optional<int> status) {
  std::lock_guard<std::mutex> lock(settings().mutex);
  settings().forced = status;
}

void Reachability::setForcedHostStatus(const std::string& hostName, std::optional<int> status) {
  std::lock_guard<std::mutex> lock(settings().mutex);
  // Clearing erases the entry, so the host falls back to the global status and then the
  // environment.
  if (status)
    settings().forcedHosts[hostName] = *status;
  else
    settings().forcedHosts.erase(hostName);
}

void Reachability::clearForcedStatuses() {
  std::lock_guard<std::mutex> lock(settings().mutex);
  // Leaves the probe hosts alone, and KES_FORCE_NETWORK still applies afterwards.
  settings().forced.reset();
  settings().forcedHosts.clear();
}

std::optional<int> Reachability::statusFromName(const std::string& name) {
  // The match is exact, including case: "WiFi" gives nullopt.
  if (name == "none") return NotReachable;
  if (name == "cellular") return ReachableViaCellular;
  if (name == "wifi") return ReachableViaOther;
  return std::nullopt;
}

}  // namespace kes
