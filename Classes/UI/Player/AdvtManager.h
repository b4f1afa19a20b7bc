// A play manager's side of the ad pipeline: the play-time switches, one
// delivery request at a time with a 3 s limit, and the cached material of a
// unit. Exactly one of the reply, the time-out and a cancel ends a request,
// and only a reply or the time-out reaches the play manager.
//
// Main thread only. The request state is settled before the manager calls
// out (to the pipeline, whose cancel answers at once, or to the play manager,
// which may start the next request from its answer), so a call back into it
// finds it settled. Owned by its play manager (make it with
// std::make_shared); the play manager and the pipeline are not retained.
#pragma once

#include <memory>
#include <string>

#include "Classes/UI/Player/DeliverDataRequestDelegate.h"
#include "Platform/Foundation/Timer.h"

class ADDeliverInfoDelegate;
class AdMaterialPlayInfo;
class DownloadDirctionalFinished;
class RedirectConfigPlayEntity;

class AdvtManager : public DeliverDataRequestDelegate, public std::enable_shared_from_this<AdvtManager> {
 public:
  static constexpr double kDeliverLimitSeconds = 3.0;

  AdvtManager();
  ~AdvtManager() override;

  std::weak_ptr<DownloadDirctionalFinished> delegate;   // the play manager
  ADDeliverInfoDelegate* adDelegate;                    // the pipeline singleton

  std::shared_ptr<RedirectConfigPlayEntity> getDirctionalData();
  // playSrcType: 1 the task is not fully downloaded, 0 it is. Always YES.
  bool downloadDirctionalDataWithPlaySrcType(int playSrcType, const std::string& mediaId);
  void cancelDownloadDirctionalData();
  std::shared_ptr<AdMaterialPlayInfo> adMaterialInfoWithUrl(const std::string& url);
  static int adaptivePlaySrcType(int playSrcType);
  static std::string generateReqKey();

  void didDeliverDataRequestFinished(std::shared_ptr<ADPublishEntity> entity) override;

  bool isRequesting() const;

 private:
  void timerFired();
  // Clears the request state; true when a request was running.
  bool giveUpRequest();
  void giveUpOutside();

  bool _isRequesting = false;
  std::shared_ptr<kes::Timer> _reqTimer;
};
