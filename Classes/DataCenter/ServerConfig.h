// The legacy server table: full addresses by key, worked out from the table's
// configured base address and a per-key path suffix. The service base holds
// it; no request asks it for an address. Process-wide; main thread only.
#pragma once

#include <map>
#include <string>

class ServerConfig {
 public:
  static ServerConfig& sharedInstance();

  // The cached address of the key, else base address + the key's suffix
  // (stored for next time).
  std::string getServerUrl(const std::string& key);

  std::map<std::string, std::string> serverSuffixDic;   // created empty, never filled
  std::map<std::string, std::string> serverDic;

 private:
  ServerConfig() = default;
};
