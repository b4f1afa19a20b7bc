/*
 * Gives one play manager its ad delivery answer within a time limit. A request arms a timer,
 * registers this object with the pipeline and sends the request; the reply, the timer and a cancel
 * then compete to end it. All three go through giveUpRequest, and only the one that finds the
 * request still running acts on it.
 */
#include "Classes/UI/Player/AdvtManager.h"

#include "Classes/UI/Player/ADPublishEntity.h"
#include "Classes/UI/Player/AdDataDistribute.h"
#include "Classes/UI/Player/AdMaterialManager.h"
#include "Classes/UI/Player/AdMaterialPlayInfo.h"
#include "Classes/UI/Player/DownloadDirctionalFinished.h"
#include "Classes/UI/Player/MovieTaskDataWrapper.h"
#include "Classes/UI/Player/RedirectConfigPlayEntity.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Uuid.h"

AdvtManager::AdvtManager() : adDelegate(&AdDataDistribute::sharedInstance()) {}

AdvtManager::~AdvtManager() {
  if (_reqTimer) _reqTimer->invalidate();
}

std::shared_ptr<RedirectConfigPlayEntity> AdvtManager::getDirctionalData() { return adDelegate->redirectConfigPlayInfo(); }

// Any type other than MovieTaskRemote counts as downloaded.
int AdvtManager::adaptivePlaySrcType(int playSrcType) {
  return playSrcType == MovieTaskRemote ? ADDeliverInfoDelegate::DeliverFromNetwork
                                        : ADDeliverInfoDelegate::DeliverFromDownload;
}

std::string AdvtManager::generateReqKey() { return kes::Uuid::generate(); }

bool AdvtManager::isRequesting() const { return _isRequesting; }

// The returned flag decides who ended the request: the first caller gets true, and a later one
// gets false and must stay silent.
bool AdvtManager::giveUpRequest() {
  if (_reqTimer) _reqTimer->invalidate();
  _reqTimer.reset();
  const bool was = _isRequesting;
  _isRequesting = false;
  return was;
}

void AdvtManager::giveUpOutside() {
  // The delegate is cleared before the cancel, because the cancel may answer at once and that
  // answer must not come back here.
  adDelegate->setPlayerAdDeliverDelegate({});
  adDelegate->cancelDownDeleverData();
}

bool AdvtManager::downloadDirctionalDataWithPlaySrcType(int playSrcType, const std::string& mediaId) {
  const bool replaced = giveUpRequest();
  _isRequesting = true;
  std::weak_ptr<AdvtManager> weak = weak_from_this();
  // Armed before the request is sent, so a reply that comes immediately finds a running request to
  // end. The weak pointer keeps the timer from prolonging the manager's life.
  _reqTimer = kes::RunLoop::main().schedule(kDeliverLimitSeconds, false, [weak] {
    if (auto manager = weak.lock()) manager->timerFired();
  });
  if (replaced) adDelegate->cancelDownDeleverData();   // the first request ends unheard
  adDelegate->setPlayerAdDeliverDelegate(weak_from_this());
  adDelegate->downloadDeliverData(adaptivePlaySrcType(playSrcType), mediaId);
  return true;
}

void AdvtManager::cancelDownloadDirctionalData() {
  if (giveUpRequest()) giveUpOutside();
}

void AdvtManager::timerFired() {
  // This timer has already fired, so it is dropped here and giveUpRequest has nothing left to
  // invalidate.
  _reqTimer.reset();
  if (!giveUpRequest()) return;
  giveUpOutside();
  // A null entity tells the play manager that no delivery came.
  if (auto manager = delegate.lock()) manager->didDownloadDirctionalFinished(nullptr);
}

void AdvtManager::didDeliverDataRequestFinished(std::shared_ptr<ADPublishEntity> entity) {
  if (!giveUpRequest()) return;   // given up already: the play manager has heard
  if (auto manager = delegate.lock()) manager->didDownloadDirctionalFinished(std::move(entity));
}

std::shared_ptr<AdMaterialPlayInfo> AdvtManager::adMaterialInfoWithUrl(const std::string& url) {
  if (url.empty()) return nullptr;
  return AdMaterialManager::sharedInstance().admaterialInfoWithUrl(url);
}
