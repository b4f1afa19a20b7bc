// The base of the play managers: one per kind of source, at most one player
// at a time. The caller that asked the factory for a manager owns it, makes
// itself the manager's MoviePlayerDelegate (not retained) and starts it. The
// manager presents the full-screen player view, hands it the movie with its
// start position from the play history, limits the download bandwidth while
// a remote stream plays, saves the position when the player stops, and tells
// the delegate once the player has closed. Each start and exit is also
// recorded (recordedCalls(), and a "PlayManager:" line in the log) so tests
// and scripted runs can see what played.
//
// Before the movie the manager may ask the ad pipeline for a pre-roll
// (through its AdvtManager), choose a unit whose material is cached and hand
// the advert to the player first.
//
// Everything runs on the main thread, and the advert request state is
// settled before the manager calls out: a play may end inside one of its own
// calls, and an advert answer may arrive inside the request that asked for it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/UI/Player/DownloadDirctionalFinished.h"
#include "Classes/UI/Player/LimitBandWidthDelegate.h"
#include "Classes/UI/Player/MoviePlayerDelegate.h"
#include "Classes/UI/Player/MovieTaskDataWrapper.h"
#include "Classes/UI/Player/PlayManagerDelegate.h"
#include "Classes/UI/Player/PlayerDelegate.h"

class AdvtManager;
class MediaPageEntity;
class MediaPageTaskBaseInfoEntity;
class MoviePlayerView;
class PlayLinkResolver;
class PlayMovieData;
class PlayerViewController;

class PlayManagerBase : public PlayManagerDelegate,
                        public DownloadDirctionalFinished,
                        public std::enable_shared_from_this<PlayManagerBase> {
 public:
  // One call as a manager received it.
  struct PlayCall {
    std::string operation;          // "startPlayMediaData", "startPlayWithMediaId" or "exitPlay"
    int movieSrcType = 0;
    std::string mediaId;
    std::string mediaName;
    std::string taskHashId;         // the task asked for, "" for none
    std::vector<std::string> urls;  // what would play: the task's address, or the given list
  };

  PlayManagerBase();
  ~PlayManagerBase() override;

  bool statusBarStatus = false;
  bool isAdvtPlaying = false;
  bool isMediaPlayed = false;
  bool isReqAdvtPolicy = false;
  std::shared_ptr<MovieTaskDataWrapper> movieDataWapper;
  std::shared_ptr<MediaPageEntity> mediaEntity;
  std::shared_ptr<PlayerDelegate> delegatePlayer;   // the player view
  std::shared_ptr<PlayerViewController> playerViewController;
  std::shared_ptr<AdvtManager> advtmanager;
  int movieSrcType = 0;

  void setMoviePlayerDelegate(std::weak_ptr<MoviePlayerDelegate> delegate) { moviePlayerDelegate_ = std::move(delegate); }
  std::shared_ptr<MoviePlayerDelegate> moviePlayerDelegate() const { return moviePlayerDelegate_.lock(); }
  void setLimitBandWidthDelegate(std::weak_ptr<LimitBandWidthDelegate> delegate) { limitBandWidth_ = std::move(delegate); }
  // What new managers take as their bandwidth switch (the download manager).
  static void setDefaultLimitBandWidthDelegate(std::weak_ptr<LimitBandWidthDelegate> delegate);

  // YES when playback was started. Base: keeps the title, presents the player.
  virtual bool startPlayMediaData(std::shared_ptr<MediaPageEntity> media,
                                  std::shared_ptr<MediaPageTaskBaseInfoEntity> curTaskData);
  // YES when playback was started: the base takes no address list.
  virtual bool startPlayWithMediaId(const std::string& mediaId, const std::string& mediaName,
                                    const std::vector<std::string>& urls);
  // Closes the player at once; the delegate hears didMoviePlayerExist.
  virtual void exitPlay();

  virtual void uiInit();
  virtual void playAdvt();
  virtual void playMovie();
  void cancelLoadAdvtPolicy();

  // DownloadDirctionalFinished: chooses the unit to show, else the movie.
  void didDownloadDirctionalFinished(std::shared_ptr<ADPublishEntity> entity) override;

  // PlayManagerDelegate
  void playComplete() override;
  void playFinish() override;
  void savePlayPos(double seconds) override;
  std::optional<std::string> mediaTaskHashId() override;
  std::string mediaId() override;
  bool startLocalHttpServer() override;
  bool stopLocalHttpServer() override;

  MoviePlayerView* playerView() const;

  static const std::vector<PlayCall>& recordedCalls();
  static void clearRecordedCalls();

  // The address a task plays from: its play URL, else its mobile play URL.
  static std::string playAddressOf(const MediaPageTaskBaseInfoEntity& task);

 protected:
  static void record(PlayCall call);
  // The PlayData of the wrapped task (saved position, local or remote); turns
  // the bandwidth limit on for a remote address.
  std::shared_ptr<PlayMovieData> movieDataOfWrappedTask();
  void handMovieToPlayer(std::shared_ptr<PlayMovieData> movie);
  // Plays the wrapped task: a remote task without an address of its own has
  // its link asked first (the buffering panel shows meanwhile); a link that
  // fails ends in the player's failure alert, as a dead stream does.
  void playWrappedTask();
  void cancelLinkResolution();
  void setPrevNextEnabled(bool previous, bool next);
  void limitBandWidth(bool on);
  bool isClosed() const { return closed_; }
  // The advert to show from a delivery: the first unit whose material is a
  // cached picture or video, lasting the shortest of the three times; null
  // when none qualifies.
  std::shared_ptr<PlayData> chooseAdvert(const std::shared_ptr<ADPublishEntity>& delivery);

 private:
  std::weak_ptr<MoviePlayerDelegate> moviePlayerDelegate_;
  std::weak_ptr<LimitBandWidthDelegate> limitBandWidth_;
  std::shared_ptr<PlayLinkResolver> linkResolver_;
  bool presented_ = false;
  bool closed_ = false;
  bool limited_ = false;
};
