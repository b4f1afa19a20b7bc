// The play-time ad switches, made afresh from the current ad configuration
// each time a player asks.
#pragma once

#include <memory>
#include <string>

class ADRedirectConfigEntity;

class RedirectConfigPlayEntity {
 public:
  bool fp_switch = false;
  bool chain_broadcast_fp = false;
  std::string source_sys;
  bool b_buffer_ad = false;
  bool b_local_ad = false;
  double fp_force_time = 0.0;

  static std::shared_ptr<RedirectConfigPlayEntity> fromConfig(const ADRedirectConfigEntity& config);
  std::string description() const;
};
