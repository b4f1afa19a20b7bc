// A movie player over libmpv: plays one content address (an http address, the
// loopback file server, or a file) into its own MovieView. Frames are drawn
// through libmpv's software renderer on the player's render thread
// (MovieFrameRenderer), at the size the view shows them. A player is made anew for every
// movie and keeps its own libmpv handle, so nothing of an old player reaches
// a new one.
//
// Threads: made, used and dropped on the main thread. libmpv's callbacks only
// wake the main run loop or the render thread; events, state changes, the
// hand-over of finished frames and every notification are handled on the
// main thread. The access log's server address is looked
// up on a thread the player owns (joined when the player goes).
//
// Notifications (names in MoviePlayer.h; default centre, the player as a
// MoviePlayer for object, posted on the main
// thread while the call or event that caused them runs):
//   MoviePlayerLoadStateDidChangeNotification      loadState() changed
//   MoviePlayerPlaybackStateDidChangeNotification  playbackState() changed
//   MoviePlayerPlaybackDidFinishNotification       the movie ended; userInfo
//       {MoviePlayerPlaybackDidFinishReasonUserInfoKey: MovieFinishReason}
//   MovieDurationAvailableNotification             duration() became known
//       (once per player)
//
// Audio: the process-wide output (setAudioOutput) is "null" unless a host
// asks for the system's default; the level follows SystemVolume.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "Platform/Media/MovieFrameRenderer.h"
#include "Platform/Media/MoviePlayer.h"
#include "Platform/Media/MovieView.h"

struct mpv_handle;
struct mpv_render_context;
struct mpv_event;

namespace kes {

class MoviePlayerController : public MoviePlayer, public std::enable_shared_from_this<MoviePlayerController> {
 public:
  // Null when libmpv cannot be set up (logged).
  static std::shared_ptr<MoviePlayerController> create();
  ~MoviePlayerController() override;
  MoviePlayerController(const MoviePlayerController&) = delete;
  MoviePlayerController& operator=(const MoviePlayerController&) = delete;

  // libmpv's audio output for players made from now on: "null" (the default:
  // headless runs and tests) or "" for the system's default output.
  static void setAudioOutput(const std::string& output);

  std::shared_ptr<MovieView> view() const { return view_; }
  std::shared_ptr<View> playerView() const override { return view_; }

  // Set before prepareToPlay(): "http://...", "/path/file.mp4" or "file://...".
  void setContentURL(const std::string& url) override { contentURL_ = url; }
  const std::string& contentURL() const { return contentURL_; }
  void setInitialPlaybackTime(double seconds) override { initialPlaybackTime_ = seconds; }
  double initialPlaybackTime() const { return initialPlaybackTime_; }
  void setShouldAutoplay(bool autoplay) override { shouldAutoplay_ = autoplay; }
  bool shouldAutoplay() const { return shouldAutoplay_; }

  // Starts loading the content (once); it plays when loaded if autoplay is set.
  void prepareToPlay() override;
  void play() override;   // prepares first when needed
  void pause() override;
  // Ends the movie: the finish notification with UserExited is posted at once.
  // A stopped or finished player stays so; a new movie takes a new player.
  void stop() override;

  // Seconds; NaN while no position is known (before loading, after the end).
  double currentPlaybackTime() const override;
  // Before the movie is loaded this moves the start instead.
  void setCurrentPlaybackTime(double seconds) override;
  double duration() const override { return duration_; }          // 0 while unknown
  double playableDuration() const override;                        // cached part; whole length for a file
  int loadState() const override { return loadState_; }
  MoviePlaybackState playbackState() const override { return playbackState_; }
  // The IPv4 address of the stream's server, once found (empty before, for a
  // file, or when the host does not resolve).
  std::string accessLogServerAddress() const override { return serverAddress_; }

  // For hosts and tests that speak to libmpv directly.
  mpv_handle* handle() const { return mpv_; }

 private:
  MoviePlayerController();
  bool setUp();
  void wake();
  void drainEvents();
  void handleEvent(const mpv_event& event);
  void handleProperty(unsigned long long id, const void* data, int format);
  void showFrame();
  void setLoadState(int state);
  void updatePlaybackState();
  void finish(MovieFinishReason reason);
  void post(const char* name);
  std::shared_ptr<void> asObject();   // the object of our notifications
  void lookUpServer();
  bool isFileSource() const;

  struct Link;
  std::unique_ptr<Link> link_;   // what libmpv's callbacks see
  mpv_handle* mpv_ = nullptr;
  mpv_render_context* render_ = nullptr;
  std::unique_ptr<MovieFrameRenderer> renderer_;
  std::shared_ptr<MovieView> view_;
  int volumeToken_ = 0;

  std::string contentURL_;
  double initialPlaybackTime_ = 0;
  bool shouldAutoplay_ = true;

  bool prepared_ = false;       // loadfile sent
  bool active_ = false;         // a file is loading or loaded, not ended
  bool loaded_ = false;         // FILE_LOADED seen
  bool paused_ = true;
  bool played_ = false;         // play() or autoplay asked for playback
  bool stoppedByUs_ = false;
  bool durationPosted_ = false;
  double duration_ = 0;
  double cacheTime_ = 0;
  double volume_ = -1;          // the player's own level as libmpv last told it, 0..1
  double mixerVolume_ = -1;
  long long videoWidth_ = 0;
  long long videoHeight_ = 0;
  int loadState_ = MovieLoadStateUnknown;
  MoviePlaybackState playbackState_ = MoviePlaybackState::Stopped;
  std::string serverAddress_;
  std::thread lookup_;
};

}  // namespace kes
