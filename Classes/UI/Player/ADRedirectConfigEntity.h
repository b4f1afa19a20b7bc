// The ad configuration (request type 18): the play-time switches and the
// addresses of the material list and of the two delivery kinds.
#pragma once

#include <optional>
#include <string>

#include "Classes/DataCenter/EntityBase.h"

class ADRedirectConfigEntity : public EntityBase {
 public:
  static constexpr double kDefaultForceTime = 15.0;

  std::optional<double> fp_switch;
  std::optional<double> chain_broadcast_fp;
  std::string source_sys;
  std::string mats_url;
  std::string buffer_fp_url;
  std::string local_fp_url;
  std::optional<double> fp_force_time = kDefaultForceTime;

  void describe(PropertyVisitor& v) override {
    v.number("fp_switch", fp_switch);
    v.number("chain_broadcast_fp", chain_broadcast_fp);
    v.text("source_sys", source_sys);
    v.text("mats_url", mats_url);
    v.text("buffer_fp_url", buffer_fp_url);
    v.text("local_fp_url", local_fp_url);
    v.number("fp_force_time", fp_force_time);
  }

  // Pre-rolls are on only for a value whose whole part is exactly 1.
  bool fpSwitchOn() const;
  bool chainBroadcastOn() const;
  double forceTime() const;   // 0 for a value that is not finite
};
