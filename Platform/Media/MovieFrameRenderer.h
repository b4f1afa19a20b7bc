// Draws a movie's frames through libmpv's software renderer on a thread of
// its own, at the pixel size they are shown in, so the main thread neither
// converts nor scales a frame: it only puts the finished picture on screen.
//
// Threads: made, told the sizes and dropped on the main thread; libmpv's
// update callback calls frameUpdated() (it only wakes the render thread,
// which makes every libmpv render call and no other libmpv call: one that
// waits for libmpv's core would stall the core waiting for the frame). Finished frames go to the deliver
// function on the render thread; it must only hand them to the main loop.
// At most one frame waits for the main thread: a newer one takes its place.
// Ownership: the player owns the renderer and drops it (the thread is
// joined) before it frees libmpv's render context.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "Platform/Graphics/Image.h"

struct mpv_render_context;

namespace kes {

class MovieFrameRenderer {
 public:
  // The largest frame drawn when the picture has no box to fit.
  static constexpr int kMaxFrameWidth = 1920;
  static constexpr int kMaxFrameHeight = 1080;
  static constexpr size_t kPooledFrames = 3;

  using Deliver = std::function<void()>;   // a frame waits in takeFrame()

  MovieFrameRenderer(mpv_render_context* render, Deliver deliver);
  ~MovieFrameRenderer();
  MovieFrameRenderer(const MovieFrameRenderer&) = delete;
  MovieFrameRenderer& operator=(const MovieFrameRenderer&) = delete;

  void frameUpdated();   // any thread, libmpv's callback included
  // Main thread. The box the picture is fitted into, in pixels (0 x 0: the
  // movie's own size); a new box redraws the current frame.
  void setBox(int width, int height);
  // Main thread: the movie's display size as libmpv reports it. Until it is
  // known, frames fill the box (libmpv letterboxes them), or are 16 x 16.
  void setVideoSize(long long width, long long height);
  // Main thread: the frame rendered last and not yet taken.
  std::optional<Image> takeFrame();

  // The pixel size of a movie of video size fitted whole into box, or the
  // movie's own size (at most kMaxFrame*) when the box is empty.
  static std::pair<int, int> fittedSize(long long videoWidth, long long videoHeight, int boxWidth, int boxHeight);

 private:
  void run();
  void renderOnce(bool newFrame);
  Image surfaceFor(int width, int height);

  mpv_render_context* render_;
  Deliver deliver_;

  std::mutex mutex_;   // guards everything below but the pool
  std::condition_variable wake_;
  bool updated_ = false;
  bool redraw_ = false;
  bool stopping_ = false;
  int boxWidth_ = 0;
  int boxHeight_ = 0;
  long long videoWidth_ = 0;
  long long videoHeight_ = 0;
  std::optional<Image> waiting_;

  std::vector<_cairo_surface*> pool_;   // render thread only; one reference each
  std::thread thread_;
};

}  // namespace kes
