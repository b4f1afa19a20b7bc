/*
 * Answers questions about the machine by asking the kernel anew on each call, through uname,
 * getifaddrs, sysinfo and the /proc files. The one piece of shared state is the chosen interface
 * name, kept behind a mutex. Both address lookups first settle that name and then walk a fresh
 * interface list for a matching entry. Failures come back as an empty text, nullopt or 0 rather
 * than as exceptions, so callers have to allow for those values.
 */
#include "Platform/Device/DeviceInfo.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

namespace kes {

namespace {
struct InterfaceSetting {
  std::mutex mutex;
  std::string name;   // "" = first non-loopback
};

// Created on first use and never deleted, so a thread still running during process exit finds a
// live mutex.
InterfaceSetting& interfaceSetting() {
  static InterfaceSetting* setting = new InterfaceSetting();
  return *setting;
}

using InterfaceList = std::unique_ptr<ifaddrs, decltype(&freeifaddrs)>;

// A failed query gives an empty list, which the loops below simply pass over. Entries point into
// the list, so the returned holder must outlive any use of them.
InterfaceList interfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) list = nullptr;
  return InterfaceList(list, &freeifaddrs);
}

bool isLoopback(const ifaddrs* entry) { return (entry->ifa_flags & IFF_LOOPBACK) != 0; }

// The first interface that has a hardware address and is not the loopback one.
std::string firstNonLoopbackName() {
  auto list = interfaces();
  for (const ifaddrs* e = list.get(); e; e = e->ifa_next) {
    // getifaddrs lists an interface once per address, and an entry may have no address at all. The
    // AF_PACKET entry is the one that carries the hardware address.
    if (!e->ifa_addr || isLoopback(e) || e->ifa_addr->sa_family != AF_PACKET) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(e->ifa_addr);
    // Six bytes is the length of an Ethernet-style address; links with other lengths are passed
    // over.
    if (link->sll_halen == 6) return e->ifa_name;
  }
  return "";
}

// "MemAvailable:   123456 kB" → bytes; nullopt when the line is absent.
std::optional<uint64_t> meminfoBytes(const std::string& field) {
  std::ifstream in("/proc/meminfo");
  std::string line;
  while (std::getline(in, line)) {
    // The colon is part of the match, so a field name that is merely the start of a longer one
    // does not match.
    if (line.compare(0, field.size() + 1, field + ":") != 0) continue;
    std::istringstream values(line.substr(field.size() + 1));
    uint64_t kilobytes = 0;
    // The file counts in units of 1024 bytes: 123456 becomes 126418944.
    if (values >> kilobytes) return kilobytes * 1024;
  }
  return std::nullopt;
}

utsname systemName() {
  utsname name{};
  // A zeroed struct makes each field read as an empty string after a failure.
  if (uname(&name) != 0) name = utsname{};
  return name;
}
}  // namespace

std::string DeviceInfo::model() { return systemName().machine; }

std::string DeviceInfo::systemVersion() { return systemName().release; }

// The hardware name, never the host name: the host name is the owner's own
// and has no place in what the client reports.
std::string DeviceInfo::machineName() { return systemName().machine; }

std::string DeviceInfo::interfaceName() {
  {
    // The inner block releases the lock before the interfaces are searched, so a slow system call
    // does not hold up setInterfaceName().
    auto& setting = interfaceSetting();
    std::lock_guard<std::mutex> lock(setting.mutex);
    if (!setting.name.empty()) return setting.name;
  }
  return firstNonLoopbackName();
}

void DeviceInfo::setInterfaceName(const std::string& name) {
  auto& setting = interfaceSetting();
  std::lock_guard<std::mutex> lock(setting.mutex);
  setting.name = name;
}

// The name is settled first and looked up in a second list, so an interface that vanishes in
// between, or a configured name that does not exist, gives nullopt.
std::optional<std::string> DeviceInfo::macAddress() {
  std::string wanted = interfaceName();
  if (wanted.empty()) return std::nullopt;
  auto list = interfaces();
  for (const ifaddrs* e = list.get(); e; e = e->ifa_next) {
    if (!e->ifa_addr || e->ifa_addr->sa_family != AF_PACKET || wanted != e->ifa_name) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(e->ifa_addr);
    if (link->sll_halen != 6) continue;
    const unsigned char* m = link->sll_addr;
    // Six pairs of digits, five colons and the terminating zero make 18.
    char text[18];
    std::snprintf(text, sizeof(text), "%02X:%02X:%02X:%02X:%02X:%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
    return std::string(text);
  }
  return std::nullopt;
}

// Returns the first IPv4 address of the chosen interface. If that interface has none, the result
// is nullopt even when another interface has one.
std::optional<std::string> DeviceInfo::ipv4Address() {
  std::string wanted = interfaceName();
  if (wanted.empty()) return std::nullopt;
  auto list = interfaces();
  for (const ifaddrs* e = list.get(); e; e = e->ifa_next) {
    if (!e->ifa_addr || e->ifa_addr->sa_family != AF_INET || wanted != e->ifa_name) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(e->ifa_addr);
    if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text))) return std::string(text);
  }
  return std::nullopt;
}

uint64_t DeviceInfo::physicalMemory() {
  struct sysinfo info {};
  // totalram is counted in blocks of mem_unit bytes. Widening before the multiplication keeps
  // large sizes from overflowing where unsigned long is 32 bits.
  if (sysinfo(&info) == 0) return static_cast<uint64_t>(info.totalram) * info.mem_unit;
  return meminfoBytes("MemTotal").value_or(0);
}

uint64_t DeviceInfo::freeMemory() {
  // MemAvailable counts reclaimable caches too, which is what "free" means to a user.
  if (auto available = meminfoBytes("MemAvailable")) return *available;
  struct sysinfo info {};
  if (sysinfo(&info) == 0) return static_cast<uint64_t>(info.freeram) * info.mem_unit;
  return 0;
}

uint64_t DeviceInfo::residentSize() {
  std::ifstream in("/proc/self/statm");
  uint64_t pages = 0;
  uint64_t resident = 0;
  // The first two numbers in statm are the total and the resident size, both in pages. With
  // 4096-byte pages, 2500 resident pages are 10240000 bytes.
  if (!(in >> pages >> resident)) return 0;
  long pageSize = sysconf(_SC_PAGESIZE);
  return resident * static_cast<uint64_t>(pageSize > 0 ? pageSize : 4096);
}

}  // namespace kes
