// Turns a push notice into an action: a boot report (btype 2), then, while
// the network is reachable, the running player is closed and the notice's
// msgID is asked of the push server (request type 24); the answer opens a
// title's detail page (mid), plays one stream (purl), or fetches a play list
// (mpurl, request type 25) and plays one of its first entry's streams. Only
// http and https addresses reach the player; a numeric msgID is sent as text.
//
// Owned by PushNotification; it owns its distributors and keeps the play
// manager of a notice's stream until the player closes. Make it with
// std::make_shared. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/DataCenter/UIReloadDataDelegate.h"
#include "Classes/UI/MediaPage/MediaPageViewControllerDelegate.h"
#include "Classes/UI/Player/MoviePlayerDelegate.h"
#include "Platform/Foundation/JsonValue.h"

class MediaPageViewController;
class PlayManagerBase;
class PushDistribute;
class PushMpurlDistribute;

class KesHandlePushNotification : public UIReloadDataDelegate,
                                  public MediaPageViewControllerDelegate,
                                  public MoviePlayerDelegate,
                                  public std::enable_shared_from_this<KesHandlePushNotification> {
 public:
  static constexpr int kAddressListSource = 8;
  static constexpr double kSlideSeconds = 0.4;

  void init();   // makes the distributor with this handler as its reload delegate

  std::shared_ptr<PushDistribute> pushDistribute;
  std::shared_ptr<PushMpurlDistribute> pushMpurlDistribute;
  std::shared_ptr<PlayManagerBase> playManager;
  std::shared_ptr<MediaPageViewController> mediaPage;   // the page opened for a notice

  void HandleNotificationWhenActive(const kes::Json& payload, bool launching, bool forgroud);
  void ReloadDataWithType(const std::shared_ptr<DisToUIDelegateEntity>& entity) override;
  void didMediaPageViewControllerBackBtnClicked(MediaPageViewController& page) override;
  void didMoviePlayerExist(PlayManagerBase& manager, bool mediaPlayed) override;

  // The notice's msgID as text (a number too); empty when it has none.
  static std::string msgIDOf(const kes::Json& payload);

 private:
  void pushDataAnswered(const DisToUIDelegateEntity& entity);
  void playListAnswered(const DisToUIDelegateEntity& entity);
  void requestFailed();
  void playAddresses(const std::vector<std::string>& addresses);
  void openMediaPage(const std::string& mid);
  void mediaPageSlidIn();
};
