// The base of the play managers: one per kind of source, at most one player
// at a time. The caller that asked the factory for a manager owns it, makes
// itself the manager's MoviePlayerDelegate (not retained) and starts it.
//
// Until the player is built the manager presents nothing: it records each
// start and exit (recordedCalls(), and a "PlayManager:" line in the log) so
// tests and scripted runs can see what would have played, and an exit tells
// the delegate that the player closed. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Player/MoviePlayerDelegate.h"

class MediaPageEntity;
class MediaPageTaskBaseInfoEntity;

class PlayManagerBase : public std::enable_shared_from_this<PlayManagerBase> {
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

  virtual ~PlayManagerBase() = default;

  int movieSrcType = 0;
  bool isMediaPlayed = false;
  std::shared_ptr<MediaPageEntity> mediaEntity;

  void setMoviePlayerDelegate(std::weak_ptr<MoviePlayerDelegate> delegate) { moviePlayerDelegate_ = std::move(delegate); }
  std::shared_ptr<MoviePlayerDelegate> moviePlayerDelegate() const { return moviePlayerDelegate_.lock(); }

  // YES when playback was started: a title is needed.
  virtual bool startPlayMediaData(std::shared_ptr<MediaPageEntity> media,
                                  std::shared_ptr<MediaPageTaskBaseInfoEntity> curTaskData);
  // YES when playback was started: the base takes no address list.
  virtual bool startPlayWithMediaId(const std::string& mediaId, const std::string& mediaName,
                                    const std::vector<std::string>& urls);
  // Closes the player at once; the delegate hears didMoviePlayerExist.
  virtual void exitPlay();

  static const std::vector<PlayCall>& recordedCalls();
  static void clearRecordedCalls();

  // The address a task plays from: its play URL, else its mobile play URL.
  static std::string playAddressOf(const MediaPageTaskBaseInfoEntity& task);

 protected:
  static void record(PlayCall call);

 private:
  std::weak_ptr<MoviePlayerDelegate> moviePlayerDelegate_;
  bool exited_ = false;
};
