/*
 * Condenses the ad configuration into plain values for one play and renders them as a line of
 * text; later changes to the configuration do not reach an object already made.
 */
#include "Classes/UI/Player/RedirectConfigPlayEntity.h"

#include "Classes/UI/Player/ADRedirectConfigEntity.h"

std::shared_ptr<RedirectConfigPlayEntity> RedirectConfigPlayEntity::fromConfig(const ADRedirectConfigEntity& config) {
  auto play = std::make_shared<RedirectConfigPlayEntity>();
  play->fp_switch = config.fpSwitchOn();
  play->chain_broadcast_fp = config.chainBroadcastOn();
  play->source_sys = config.source_sys;
  // Only the presence of an address is kept, here and for the local ad; the address itself must be
  // read from the configuration.
  play->b_buffer_ad = !config.buffer_fp_url.empty();
  play->b_local_ad = !config.local_fp_url.empty();
  play->fp_force_time = config.forceTime();
  return play;
}

std::string RedirectConfigPlayEntity::description() const {
  auto yes = [](bool value) { return value ? "YES" : "NO"; };
  // The explicit std::string makes each + a concatenation, since two char pointers cannot be
  // added. std::to_string prints six decimals, so 2.5 reads 2.500000.
  return std::string("{RedirectConfigPlayEntity: fp_switch:") + yes(fp_switch) +
         "; chain_broadcast_fp:" + yes(chain_broadcast_fp) + "; source_sys:" + source_sys +
         "; b_buffer_ad:" + yes(b_buffer_ad) + "; b_local_ad:" + yes(b_local_ad) +
         "; fp_force_time:" + std::to_string(fp_force_time) + "}";
}
