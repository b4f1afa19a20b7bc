// What a screen needs of a movie player: the content address, the start, the
// controls, positions and the observable states. MoviePlayerController is the
// real one over libmpv; tests may stand in a player of their own. A player
// posts its notifications (see MoviePlayerController.h) with itself, as a
// MoviePlayer, for object, so an observer compares that pointer with the
// player it watches. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/View.h"

namespace kes {

inline constexpr const char* MoviePlayerLoadStateDidChangeNotification = "MPMoviePlayerLoadStateDidChangeNotification";
inline constexpr const char* MoviePlayerPlaybackStateDidChangeNotification =
    "MPMoviePlayerPlaybackStateDidChangeNotification";
inline constexpr const char* MoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
inline constexpr const char* MovieDurationAvailableNotification = "MPMovieDurationAvailableNotification";
inline constexpr const char* MoviePlayerPlaybackDidFinishReasonUserInfoKey =
    "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";

// Bits of loadState().
enum MovieLoadState : int {
  MovieLoadStateUnknown = 0,
  MovieLoadStatePlayable = 1,
  MovieLoadStatePlaythroughOK = 2,
  MovieLoadStateStalled = 4,
};

enum class MoviePlaybackState : int {
  Stopped = 0,
  Playing = 1,
  Paused = 2,
  Interrupted = 3,
  SeekingForward = 4,
  SeekingBackward = 5,
};

enum class MovieFinishReason : int { PlaybackEnded = 0, PlaybackError = 1, UserExited = 2 };

class MoviePlayer {
 public:
  virtual ~MoviePlayer() = default;

  virtual std::shared_ptr<View> playerView() const = 0;

  // Set before prepareToPlay(): "http://...", "/path/file.mp4" or "file://...".
  virtual void setContentURL(const std::string& url) = 0;
  virtual void setInitialPlaybackTime(double seconds) = 0;
  virtual void setShouldAutoplay(bool autoplay) = 0;

  virtual void prepareToPlay() = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;

  // Seconds; NaN while no position is known.
  virtual double currentPlaybackTime() const = 0;
  virtual void setCurrentPlaybackTime(double seconds) = 0;
  virtual double duration() const = 0;            // 0 while unknown
  virtual double playableDuration() const = 0;
  virtual int loadState() const = 0;
  virtual MoviePlaybackState playbackState() const = 0;
  // The IPv4 address of the stream's server, once found (else empty).
  virtual std::string accessLogServerAddress() const = 0;
};

}  // namespace kes
