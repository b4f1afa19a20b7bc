/*
 * Plays a movie through a libmpv handle of its own. Commands and property changes go out, mostly
 * without waiting, and the answers come back as events: a wakeup posts drainEvents() to the main
 * loop, where the events update the player's state and post the notifications. Pictures take a
 * second path, from the render thread through the main loop to the view. create() must come first,
 * then prepareToPlay() or play(); active_ holds from there until finish(), and loaded_ is set once
 * libmpv has opened the movie. Work handed to the main loop holds the player weakly, so it does
 * nothing once the player is gone.
 */
#include "Platform/Media/MoviePlayerController.h"

#include <arpa/inet.h>
#include <mpv/client.h>
#include <mpv/render.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <limits>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Thread.h"
#include "Platform/Media/SystemVolume.h"

namespace kes {

namespace {

// Ids of the libmpv properties we observe.
enum Observed : unsigned long long {
  // These numbers go to libmpv with each observed property and come back in the event's
  // reply_userdata, where handleProperty() switches on them.
  kDuration = 1,
  kPause,
  kPausedForCache,
  kCacheTime,
  kVolume,
  kMixerVolume,
  kVideoWidth,
  kVideoHeight,
};

// Read in setUp(), so a change counts for players created later and not for those already made.
// With "null" libmpv plays without sound; an empty string sets no output and leaves the choice to
// libmpv.
std::string& audioOutput() {
  static std::string output = "null";
  return output;
}

std::string formatSeconds(double seconds) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 3).ptr;
  return std::string(text, end);
}

// The host of an http(s) address, without user, port or brackets; empty
// for anything else.
std::string hostOf(const std::string& url) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  const std::string name = url.substr(0, scheme);
  if (name != "http" && name != "https") return {};
  std::string rest = url.substr(scheme + 3);
  // The path goes first, so that an '@' or ':' in it is not taken for a user or a port. The rest
  // "user@host:8080/a.mp4" becomes "user@host:8080", then "host:8080", then "host".
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
  if (!rest.empty() && rest.front() == '[') return {};   // IPv6 literal: no IPv4 address
  return rest.substr(0, rest.find(':'));
}

// Waits for the name service, which can take seconds, so lookUpServer() calls it on a thread of
// its own. Gives the first address found, or an empty string on failure.
std::string resolveIPv4(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return {};
  char text[INET_ADDRSTRLEN] = {};
  // Asking for AF_INET alone makes this cast valid. The address lies inside the list, so it is
  // turned into text before the list is freed.
  const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  const bool ok = inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
  freeaddrinfo(found);
  return ok ? text : std::string();
}

}  // namespace

// What libmpv's callbacks reach: they only post to the main loop, at most one
// pending turn of each kind.
struct MoviePlayerController::Link {
  // Weak because the player owns the Link: a shared pointer here would keep the player alive for
  // ever.
  std::weak_ptr<MoviePlayerController> player;
  // Set by the wakeup callback on a libmpv thread and cleared by drainEvents() on the main thread.
  std::atomic<bool> eventsPending{false};
  // Atomic because libmpv's update callback reads it on another thread. It is null until setUp()
  // has made the renderer and again once the destructor begins to take it down.
  std::atomic<MovieFrameRenderer*> renderer{nullptr};
  std::deque<double> requestedVolumes;   // main thread: levels we set and libmpv has not echoed yet
};

void MoviePlayerController::setAudioOutput(const std::string& output) { audioOutput() = output; }

// Two steps, because weak_from_this() in setUp() works only after a shared_ptr owns the player,
// which is not yet so in the constructor. When setUp() fails, the destructor takes down whatever
// was made up to then.
std::shared_ptr<MoviePlayerController> MoviePlayerController::create() {
  std::shared_ptr<MoviePlayerController> player(new MoviePlayerController());
  player->link_->player = player;
  if (!player->setUp()) return nullptr;
  return player;
}

MoviePlayerController::MoviePlayerController()
    : link_(std::make_unique<Link>()), view_(std::make_shared<MovieView>()) {}

// The order matters. The volume listener holds a plain this and uses mpv_, so it goes first. The
// callbacks are taken off before what they reach is destroyed, and the render context is freed
// before the handle it was made from. The tests let this run after a setUp() that stopped halfway.
MoviePlayerController::~MoviePlayerController() {
  if (volumeToken_) SystemVolume::shared().removeListener(volumeToken_);
  // Waits for a lookup still under way; destroying a std::thread that can still be joined would
  // end the program.
  if (lookup_.joinable()) lookup_.join();
  if (render_) {
    mpv_render_context_set_update_callback(render_, nullptr, nullptr);
    link_->renderer = nullptr;
    renderer_.reset();   // joins the render thread before its context goes
    mpv_render_context_free(render_);
  }
  if (mpv_) {
    mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
    mpv_terminate_destroy(mpv_);
  }
}

// False leaves the player half made, for the destructor to clear up. The steps build on each
// other: options before mpv_initialize(), the render context after it, and the callbacks last,
// when what they use exists.
bool MoviePlayerController::setUp() {
  mpv_ = mpv_create();
  if (!mpv_) {
    Log::line("movie player: libmpv could not be created");
    return false;
  }
  // A player of our own: no configuration files, scripts, key bindings or
  // terminal output; a movie ends at its end.
  const std::pair<const char*, const char*> options[] = {
      {"config", "no"}, {"load-scripts", "no"}, {"ytdl", "no"},  {"terminal", "no"},
      {"input-default-bindings", "no"}, {"osc", "no"}, {"idle", "yes"}, {"keep-open", "no"},
      {"vo", "libmpv"}, {"hwdec", "no"}, {"audio-display", "no"}, {"sub-auto", "no"},
  };
  // "idle" keeps libmpv running without a file, as it must between setUp() and the loadfile
  // command. "vo" set to "libmpv" sends the pictures to the render context made below instead of a
  // window of libmpv's own.
  for (const auto& [name, value] : options) mpv_set_option_string(mpv_, name, value);
  if (!audioOutput().empty()) mpv_set_option_string(mpv_, "ao", audioOutput().c_str());
  if (mpv_initialize(mpv_) < 0) {
    Log::line("movie player: libmpv could not be initialised");
    return false;
  }
  mpv_request_log_messages(mpv_, "error");

  mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  if (mpv_render_context_create(&render_, mpv_, params) < 0) {
    render_ = nullptr;
    Log::line("movie player: libmpv's software renderer could not be made");
    return false;
  }

  mpv_observe_property(mpv_, kDuration, "duration", MPV_FORMAT_DOUBLE);
  mpv_observe_property(mpv_, kPause, "pause", MPV_FORMAT_FLAG);
  mpv_observe_property(mpv_, kPausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
  mpv_observe_property(mpv_, kCacheTime, "demuxer-cache-time", MPV_FORMAT_DOUBLE);
  mpv_observe_property(mpv_, kVolume, "volume", MPV_FORMAT_DOUBLE);
  mpv_observe_property(mpv_, kMixerVolume, "ao-volume", MPV_FORMAT_DOUBLE);
  mpv_observe_property(mpv_, kVideoWidth, "dwidth", MPV_FORMAT_INT64);
  mpv_observe_property(mpv_, kVideoHeight, "dheight", MPV_FORMAT_INT64);

  // Runs on a thread of libmpv's, where calling back into libmpv is not allowed, so it only posts.
  // If a turn is pending already nothing more is posted: ten wakeups in a row make one
  // drainEvents(). The lambda captures nothing because libmpv takes a plain function pointer; the
  // Link comes in as data.
  mpv_set_wakeup_callback(
      mpv_,
      [](void* data) {
        auto* link = static_cast<Link*>(data);
        if (link->eventsPending.exchange(true)) return;
        RunLoop::main().post([weak = link->player] {
          if (auto player = weak.lock()) player->drainEvents();
        });
      },
      link_.get());
  // This function is called on the render thread; the post moves the work to the main thread,
  // where the view may be touched.
  renderer_ = std::make_unique<MovieFrameRenderer>(render_, [weak = weak_from_this()] {
    RunLoop::main().post([weak] {
      if (auto player = weak.lock()) player->showFrame();
    });
  });
  // Stored before the callback is registered, so that the first update already finds the renderer.
  link_->renderer = renderer_.get();
  mpv_render_context_set_update_callback(
      render_,
      [](void* data) {
        // Only a signal: the render thread makes the libmpv calls.
        if (auto* renderer = static_cast<Link*>(data)->renderer.load()) renderer->frameUpdated();
      },
      link_.get());
  // The view is shared and may outlive the player, so its handler must not hold a plain this.
  // Sizes are rounded to whole pixels: 1023.6 becomes 1024.
  view_->setSizeHandler([weak = weak_from_this()](Size size) {
    if (auto player = weak.lock()) player->renderer_->setBox(int(std::lround(size.width)), int(std::lround(size.height)));
  });

  // Holds a plain this, which is why the destructor removes the listener. The level is queued
  // before it is sent, so that handleProperty() can tell its echo from a change made elsewhere.
  // Levels run from 0 to 1 and libmpv counts in percent: 0.5 is sent as 50.
  volumeToken_ = SystemVolume::shared().addListener([this](double level) {
    link_->requestedVolumes.push_back(level);
    double percent = level * 100.0;
    mpv_set_property_async(mpv_, 0, "volume", MPV_FORMAT_DOUBLE, &percent);
  });
  return true;
}

// Works once for each player, since prepared_ is not set back here; another movie needs another
// player.
void MoviePlayerController::prepareToPlay() {
  if (prepared_) return;
  prepared_ = true;
  active_ = true;
  int pause = shouldAutoplay_ ? 0 : 1;
  // Set before the file is loaded, so that a movie without autoplay does not start to run. paused_
  // follows at once, without waiting for the event.
  mpv_set_property(mpv_, "pause", MPV_FORMAT_FLAG, &pause);
  paused_ = pause;
  played_ = shouldAutoplay_;
  // libmpv reads "start" when it opens a file, so it has to be set before loadfile.
  if (initialPlaybackTime_ > 0) mpv_set_property_string(mpv_, "start", formatSeconds(initialPlaybackTime_).c_str());
  const char* command[] = {"loadfile", contentURL_.c_str(), nullptr};
  mpv_command_async(mpv_, 0, command);
  lookUpServer();
}

// The first call may stand in for prepareToPlay() and then turns autoplay on. After the movie has
// finished it does nothing. The playback state changes later, when the event for "pause" arrives.
void MoviePlayerController::play() {
  if (!prepared_) {
    shouldAutoplay_ = true;
    prepareToPlay();
    return;
  }
  if (!active_) return;
  played_ = true;
  int pause = 0;
  mpv_set_property_async(mpv_, 0, "pause", MPV_FORMAT_FLAG, &pause);
}

void MoviePlayerController::pause() {
  if (!active_) return;
  int pause = 1;
  mpv_set_property_async(mpv_, 0, "pause", MPV_FORMAT_FLAG, &pause);
}

void MoviePlayerController::stop() {
  if (!active_) return;
  const char* command[] = {"stop", nullptr};
  mpv_command_async(mpv_, 0, command);
  // Reported at once, not when libmpv has stopped. finish() clears active_, so the END_FILE event
  // that this command brings is ignored and the end is told only once.
  finish(MovieFinishReason::UserExited);
}

double MoviePlayerController::currentPlaybackTime() const {
  double seconds = std::numeric_limits<double>::quiet_NaN();
  if (!active_ || !loaded_) return seconds;
  if (mpv_get_property(mpv_, "time-pos", MPV_FORMAT_DOUBLE, &seconds) < 0)
    return std::numeric_limits<double>::quiet_NaN();
  return seconds;
}

// NaN and infinity are ignored, and a negative position becomes 0. Until the movie is loaded there
// is nothing to seek in, so the position becomes the start: prepareToPlay() picks it up, or, if
// that has run already, "start" is set again here.
void MoviePlayerController::setCurrentPlaybackTime(double seconds) {
  if (!std::isfinite(seconds)) return;
  seconds = std::max(0.0, seconds);
  if (!loaded_) {
    initialPlaybackTime_ = seconds;
    if (prepared_) mpv_set_property_string(mpv_, "start", formatSeconds(seconds).c_str());
    return;
  }
  if (!active_) return;
  mpv_set_property_async(mpv_, 0, "time-pos", MPV_FORMAT_DOUBLE, &seconds);
}

// A local file is playable to its end at once. For a stream it is the time up to which data is
// buffered, cut to the length: 130 buffered of 120 gives 120. While the length is unknown, the
// buffered time stands alone.
double MoviePlayerController::playableDuration() const {
  if (isFileSource()) return duration_;
  if (!loaded_) return 0;
  return duration_ > 0 ? std::min(cacheTime_, duration_) : cacheTime_;
}

bool MoviePlayerController::isFileSource() const {
  return contentURL_.starts_with("/") || contentURL_.starts_with("file:");
}

void MoviePlayerController::drainEvents() {
  auto keep = shared_from_this();   // an observer may drop the player meanwhile
  // Cleared before the events are read. An event that comes during the loop then posts a new turn;
  // cleared afterwards, its wakeup could be lost and the event left lying.
  link_->eventsPending = false;
  while (mpv_) {
    // A timeout of 0 returns at once when the queue is empty. The event belongs to libmpv and is
    // good only until the next call, so it is handled before the loop goes round.
    const mpv_event* event = mpv_wait_event(mpv_, 0);
    if (!event || event->event_id == MPV_EVENT_NONE) break;
    handleEvent(*event);
  }
}

void MoviePlayerController::handleEvent(const mpv_event& event) {
  switch (event.event_id) {
    case MPV_EVENT_FILE_LOADED:
      // The movie may have been stopped while it was still opening; its late arrival must not
      // change the state.
      if (!active_) break;
      loaded_ = true;
      setLoadState(MovieLoadStatePlayable);
      updatePlaybackState();
      break;
    case MPV_EVENT_SEEK:
      // A seek gives 1 | 4 = 5, playable but stalled. When playback runs again, PLAYBACK_RESTART
      // gives 1 | 2 = 3.
      if (active_ && loaded_) setLoadState(MovieLoadStatePlayable | MovieLoadStateStalled);
      break;
    case MPV_EVENT_PLAYBACK_RESTART:
      if (active_ && loaded_) setLoadState(MovieLoadStatePlayable | MovieLoadStatePlaythroughOK);
      break;
    case MPV_EVENT_END_FILE: {
      if (!active_) break;   // stop() has reported it already
      const auto* end = static_cast<const mpv_event_end_file*>(event.data);
      // The address led to a list or another address; libmpv goes on with what it found, so the
      // movie has not ended.
      if (end->reason == MPV_END_FILE_REASON_REDIRECT) break;
      if (end->reason == MPV_END_FILE_REASON_ERROR)
        Log::line(std::string("movie player: ") + mpv_error_string(end->error) + ": " + contentURL_);
      finish(end->reason == MPV_END_FILE_REASON_EOF     ? MovieFinishReason::PlaybackEnded
             : end->reason == MPV_END_FILE_REASON_ERROR ? MovieFinishReason::PlaybackError
                                                        : MovieFinishReason::UserExited);
      break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
      const auto* change = static_cast<const mpv_event_property*>(event.data);
      handleProperty(event.reply_userdata, change->data, change->format);
      break;
    }
    case MPV_EVENT_LOG_MESSAGE: {
      const auto* message = static_cast<const mpv_event_log_message*>(event.data);
      std::string text = message->text;
      while (!text.empty() && text.back() == '\n') text.pop_back();
      Log::line(std::string("movie player: ") + message->prefix + ": " + text);
      break;
    }
    default: break;
  }
}

void MoviePlayerController::handleProperty(unsigned long long id, const void* data, int format) {
  // libmpv reports a property that has no value at the moment with no data; number, flag and
  // integer are then 0 or false. Reading data by its format keeps a value of another type from
  // being misread.
  const bool known = data && format != MPV_FORMAT_NONE;
  const double number = known && format == MPV_FORMAT_DOUBLE ? *static_cast<const double*>(data) : 0.0;
  const bool flag = known && format == MPV_FORMAT_FLAG && *static_cast<const int*>(data) != 0;
  const long long integer = known && format == MPV_FORMAT_INT64 ? *static_cast<const int64_t*>(data) : 0;
  switch (id) {
    case kDuration:
      duration_ = known && std::isfinite(number) ? std::max(0.0, number) : 0.0;
      // The length can change several times, above all for a stream, but it is announced only
      // once, when it is first above 0 in an active movie.
      if (duration_ > 0 && !durationPosted_ && active_) {
        durationPosted_ = true;
        post(MovieDurationAvailableNotification);
      }
      break;
    case kPause:
      paused_ = flag;
      updatePlaybackState();
      break;
    case kPausedForCache:
      if (!active_ || !loaded_) break;
      setLoadState(flag ? MovieLoadStatePlayable | MovieLoadStateStalled
                        : MovieLoadStatePlayable | MovieLoadStatePlaythroughOK);
      break;
    case kCacheTime: cacheTime_ = known && std::isfinite(number) ? std::max(0.0, number) : 0.0; break;
    case kVolume: {
      if (!known) break;
      const double level = number / 100.0;
      auto& requested = link_->requestedVolumes;
      // libmpv may join several changes into one report. With 0.3 and 0.5 queued, a report of 50
      // matches 0.5, and both are removed, since no echo of 0.3 will follow. The tolerance takes
      // up the rounding of the way to percent and back.
      const auto ours = std::find_if(requested.begin(), requested.end(),
                                     [&](double l) { return std::fabs(l - level) < 1e-4; });
      if (ours != requested.end()) {
        requested.erase(requested.begin(), ours + 1);   // our own setting coming back
      } else if (volume_ >= 0) {
        // A level nobody here asked for. While volume_ is still below 0 the report is only stored,
        // not passed on as a change.
        SystemVolume::shared().noteOutsideChange(level, volumeToken_);
      }
      volume_ = level;
      break;
    }
    case kMixerVolume: {
      if (!known) break;
      const double level = number / 100.0;
      // The level of the audio output's own mixer, which the player does not set. The first report
      // is only stored; later ones count if they differ by at least 0.0001.
      if (mixerVolume_ >= 0 && std::fabs(level - mixerVolume_) >= 1e-4)
        SystemVolume::shared().noteOutsideChange(level, volumeToken_);
      mixerVolume_ = level;
      break;
    }
    case kVideoWidth:
      videoWidth_ = integer;
      // Width and height come as two events, so for a moment one may be new and the other still 0.
      // The renderer treats a size with a 0 in it as unknown and draws again when the second
      // arrives.
      renderer_->setVideoSize(videoWidth_, videoHeight_);
      break;
    case kVideoHeight:
      videoHeight_ = integer;
      renderer_->setVideoSize(videoWidth_, videoHeight_);
      break;
    default: break;
  }
}

void MoviePlayerController::showFrame() {
  if (auto frame = renderer_->takeFrame()) view_->showFrame(std::move(*frame));
}

// An unchanged state posts nothing. The new one is stored before the post, so an observer that
// asks loadState() gets it.
void MoviePlayerController::setLoadState(int state) {
  if (state == loadState_) return;
  loadState_ = state;
  post(MoviePlayerLoadStateDidChangeNotification);
}

void MoviePlayerController::updatePlaybackState() {
  // Until play() (or autoplay) the movie counts as stopped, however libmpv
  // holds it.
  MoviePlaybackState state = MoviePlaybackState::Stopped;
  if (active_ && played_) state = paused_ ? MoviePlaybackState::Paused : MoviePlaybackState::Playing;
  // Called after each event that might matter, so most observers would hear repeats without this
  // test.
  if (state == playbackState_) return;
  playbackState_ = state;
  post(MoviePlayerPlaybackStateDidChangeNotification);
}

// active_ is cleared first, which makes the playback state Stopped. Observers therefore hear of
// that change before the finish, and one that calls stop() in reply causes no second finish.
void MoviePlayerController::finish(MovieFinishReason reason) {
  active_ = false;
  updatePlaybackState();
  NotificationCenter::defaultCenter().post(MoviePlayerPlaybackDidFinishNotification, asObject(),
                                           Json{{MoviePlayerPlaybackDidFinishReasonUserInfoKey, int(reason)}});
}

std::shared_ptr<void> MoviePlayerController::asObject() {
  // The cast to MoviePlayer comes before the step to void, which loses the type. The address of a
  // base class can differ from that of the whole object, and observers compare with a MoviePlayer
  // pointer.
  return std::static_pointer_cast<MoviePlayer>(shared_from_this());
}

void MoviePlayerController::post(const char* name) { NotificationCenter::defaultCenter().post(name, asObject()); }

void MoviePlayerController::lookUpServer() {
  const std::string host = hostOf(contentURL_);
  // No lookup for local files, and at most one for each player: assigning to a thread that has not
  // been joined would end the program.
  if (host.empty() || lookup_.joinable()) return;
  // The thread gets its own copy of the host and only a weak hold on the player. The address is
  // stored by the main loop, so serverAddress_ needs no lock; after a failed lookup it is left as
  // it was.
  lookup_ = std::thread([host, weak = weak_from_this()] {
    Thread::setCurrentName("kes-movie-host");
    std::string address = resolveIPv4(host);
    if (address.empty()) return;
    RunLoop::main().post([weak, address] {
      if (auto player = weak.lock()) player->serverAddress_ = address;
    });
  });
}

}  // namespace kes
