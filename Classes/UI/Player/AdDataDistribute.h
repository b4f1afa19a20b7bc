// The process-wide ad pipeline. Its chain, run at launch and on every return
// to the foreground, reads the version map (request type 17), the ad
// configuration it names (18) and the material list (19), which goes to the
// material cache; a failed network answer falls back once to the cached map
// or configuration. Per play it sends one delivery request (20) and tells the
// waiting AdvtManager. The last map, configuration and material list stay
// in memory; a failure never clears them.
//
// Main thread only (requests and replies). A DistributeBase, so it is held
// by a shared_ptr made on first use and never freed; the waiting delegate is
// not retained.
#pragma once

#include <memory>
#include <string>

#include "Classes/DataCenter/DistributeBase.h"
#include "Classes/UI/Player/ADDeliverInfoDelegate.h"

class ADMaterialListsEntity;
class ADRedirectConfigEntity;
class ADVersionMapEntity;
class DeliverDataRequestDelegate;

class AdDataDistribute : public DistributeBase, public ADDeliverInfoDelegate {
 public:
  enum RequestType : int { kVersionMap = 17, kRedirectConfig = 18, kMaterialLists = 19, kDeliver = 20 };
  static constexpr double kLongCacheSeconds = 86400.0;
  static constexpr double kMaterialListCacheSeconds = 60.0;
  static constexpr double kDeliverTimeoutSeconds = 3.0;
  static AdDataDistribute& sharedInstance();
  static std::shared_ptr<AdDataDistribute> sharedPointer();

  std::shared_ptr<ADVersionMapEntity> adVersionMapEntity;
  std::shared_ptr<ADRedirectConfigEntity> redirectConfigEntity;
  std::shared_ptr<ADMaterialListsEntity> materialListsEntity;

  // YES: the map from a fresh cached reply, else the network; NO: the network.
  void loadAdStratagy(bool useFreshCache);
  int loadCount() const { return loadCount_; }
  bool lastLoadUsedCache() const { return lastUsedCache_; }

  // ADDeliverInfoDelegate
  std::shared_ptr<RedirectConfigPlayEntity> redirectConfigPlayInfo() override;
  void downloadDeliverData(int kind, const std::string& mediaId) override;
  void cancelDownDeleverData() override;
  void setPlayerAdDeliverDelegate(std::weak_ptr<DeliverDataRequestDelegate> delegate) override {
    playerAdDeliverDelegate_ = std::move(delegate);
  }

  void RequestFinish(const ResponseEntity& response) override;

  // The material-list address: mats_url, then the client, version and ext keys.
  static std::string materialListUrl(const std::string& matsUrl);
  // Forgets the stored models and the waiting delegate, cancelling what is in
  // flight (tests).
  void resetForTesting();

 private:
  AdDataDistribute() = default;
  std::shared_ptr<AdDataDistribute> self();

  void requestVersionMap(int sourceType);
  void requestRedirectConfig(const std::string& url, int sourceType);
  void requestMaterialLists();
  void versionMapFinished(const ResponseEntity& response);
  void redirectConfigFinished(const ResponseEntity& response);
  void materialListsFinished(const ResponseEntity& response);
  void deliverFinished(const ResponseEntity& response);
  std::optional<std::string> configUrlOfStoredMap() const;

  std::weak_ptr<DeliverDataRequestDelegate> playerAdDeliverDelegate_;
  int loadCount_ = 0;
  bool lastUsedCache_ = false;
};
