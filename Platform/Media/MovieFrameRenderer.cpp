/*
 * Turns libmpv's update signals into finished pictures on one render thread. The other threads
 * only change the sizes or flags under mutex_ and wake run(), which collects the flags, lets go of
 * the lock and draws, so a caller never waits for a frame to be rendered. renderOnce() draws into
 * a surface from a small pool and leaves it in waiting_. The deliver function is called only when
 * that slot was empty, so the receiver has to call takeFrame() to be told of later frames.
 */
#include "Platform/Media/MovieFrameRenderer.h"

#include <mpv/render.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include <cairo.h>

#include "Platform/Foundation/Thread.h"
#include "Platform/Graphics/ScaledImageCache.h"

namespace kes {

MovieFrameRenderer::MovieFrameRenderer(mpv_render_context* render, Deliver deliver)
    : render_(render), deliver_(std::move(deliver)) {
  // Started in the body, when all the members run() uses have been built.
  thread_ = std::thread([this] { run(); });
}

// The flag is looked at between renders, so the join waits for a render under way. The pool
// belongs to the render thread and is emptied only after it has ended; a surface someone else
// still references lives on.
MovieFrameRenderer::~MovieFrameRenderer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  for (auto* surface : pool_) cairo_surface_destroy(surface);
}

// A flag and not a count: several signals before the thread wakes lead to one update call.
void MovieFrameRenderer::frameUpdated() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    updated_ = true;
  }
  wake_.notify_one();
}

void MovieFrameRenderer::setBox(int width, int height) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (width == boxWidth_ && height == boxHeight_) return;
    boxWidth_ = width;
    boxHeight_ = height;
    redraw_ = true;
  }
  wake_.notify_one();
}

void MovieFrameRenderer::setVideoSize(long long width, long long height) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (width == videoWidth_ && height == videoHeight_) return;
    videoWidth_ = width;
    videoHeight_ = height;
    redraw_ = true;   // a frame drawn before the size was known is drawn again at its size
  }
  wake_.notify_one();
}

std::optional<Image> MovieFrameRenderer::takeFrame() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::optional<Image> frame = std::move(waiting_);
  // A moved-from optional still counts as full. Without the reset renderOnce() would find the slot
  // taken and never call deliver_ again.
  waiting_.reset();
  return frame;
}

// A 1920 x 1080 movie in a 1024 x 768 box has scales 0.533 and 0.711; the smaller one gives 1024 x
// 576. Small movies are enlarged to the box as well. With no box, 3840 x 2160 is halved to 1920 x
// 1080 and 640 x 360 stays as it is.
std::pair<int, int> MovieFrameRenderer::fittedSize(long long videoWidth, long long videoHeight, int boxWidth,
                                                    int boxHeight) {
  if (videoWidth <= 0 || videoHeight <= 0) {
    if (boxWidth > 0 && boxHeight > 0) return {boxWidth, boxHeight};
    return {16, 16};
  }
  double scale = 1;
  if (boxWidth > 0 && boxHeight > 0) {
    scale = std::min(double(boxWidth) / double(videoWidth), double(boxHeight) / double(videoHeight));
  } else if (videoWidth > kMaxFrameWidth || videoHeight > kMaxFrameHeight) {
    scale = std::min(double(kMaxFrameWidth) / double(videoWidth), double(kMaxFrameHeight) / double(videoHeight));
  }
  const auto side = [scale](long long length, int most) {
    // The lower bound keeps a very flat movie drawable: 2000 x 1 in a 100 x 100 box has scale
    // 0.05, and its height would round to 0.
    const long long fitted = std::llround(double(length) * scale);
    return int(std::clamp<long long>(fitted, 1, most));
  };
  const int mostWidth = boxWidth > 0 ? boxWidth : kMaxFrameWidth;
  const int mostHeight = boxHeight > 0 ? boxHeight : kMaxFrameHeight;
  return {side(videoWidth, mostWidth), side(videoHeight, mostHeight)};
}

void MovieFrameRenderer::run() {
  Thread::setCurrentName("kes-movie-frame");
  bool drawnOnce = false;
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || updated_ || redraw_; });
    if (stopping_) return;
    // Both flags are cleared before the lock is released, so a signal that comes during the render
    // sets them again and the next wait returns at once.
    const bool updated = std::exchange(updated_, false);
    const bool redraw = std::exchange(redraw_, false);
    lock.unlock();
    // libmpv wants an update call after each of its callbacks, frame or not.
    const bool newFrame = updated && (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME);
    if (newFrame || (redraw && drawnOnce)) {
      renderOnce(newFrame);
      drawnOnce = true;
    }
    lock.lock();
  }
}

void MovieFrameRenderer::renderOnce(bool newFrame) {
  long long videoWidth, videoHeight;
  int boxWidth, boxHeight;
  {
    // Copied so that the render runs without the lock. A size changed meanwhile sets redraw_, and
    // the frame is drawn again.
    std::lock_guard<std::mutex> lock(mutex_);
    videoWidth = videoWidth_;
    videoHeight = videoHeight_;
    boxWidth = boxWidth_;
    boxHeight = boxHeight_;
  }
  const auto [width, height] = fittedSize(videoWidth, videoHeight, boxWidth, boxHeight);
  Image frame = surfaceFor(width, height);
  cairo_surface_t* surface = frame.surface();
  unsigned char* pixels = cairo_image_surface_get_data(surface);
  size_t stride = size_t(cairo_image_surface_get_stride(surface));
  int size[2] = {width, height};
  // A redraw of the shown frame is not held back to a display time.
  int block = newFrame ? 1 : 0;
  // "bgr0" is Cairo's ARGB32 on a little-endian machine, with the alpha byte
  // left undefined: it is set to opaque below.
  mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                               {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("bgr0")},
                               {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                               {MPV_RENDER_PARAM_SW_POINTER, pixels},
                               {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  // A failed render delivers nothing and leaves a frame already waiting in its place.
  if (mpv_render_context_render(render_, params) < 0) return;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(pixels + stride * size_t(y));
    for (int x = 0; x < width; ++x) row[x] |= 0xFF000000u;
  }
  // The pixels were written behind Cairo's back, so it has to be told before it draws from the
  // surface.
  cairo_surface_mark_dirty(surface);
  bool first;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // If two frames finish before the main thread takes one, the second replaces the first without
    // another call. deliver_ runs after the lock is released, as takeFrame() needs the same mutex.
    first = !waiting_;
    waiting_ = std::move(frame);
  }
  if (first) deliver_();
}

// A picture of that size whose pixels no one else holds: one of the pool
// that the screen has let go, else a new one.
Image MovieFrameRenderer::surfaceFor(int width, int height) {
  // After a change of size the old surfaces go; only the pool's reference is dropped, so one still
  // on screen remains valid.
  std::erase_if(pool_, [&](cairo_surface_t* s) {
    const bool stale = cairo_image_surface_get_width(s) != width || cairo_image_surface_get_height(s) != height;
    if (stale) cairo_surface_destroy(s);
    return stale;
  });
  for (auto* surface : pool_) {
    // A count of 1 is the pool's own reference. Nobody else can then copy it, so the count cannot
    // rise before this thread hands the surface out.
    if (cairo_surface_get_reference_count(surface) != 1) continue;
    // New pixels go straight into it: copies scaled from the last frame are stale.
    ScaledImageCache::forget(surface);
    return Image::adoptSurface(cairo_surface_reference(surface));
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // The pool takes a second reference beside the Image's. With three surfaces pooled already, a
  // further one is not kept for reuse.
  if (pool_.size() < kPooledFrames) pool_.push_back(cairo_surface_reference(surface));
  return Image::adoptSurface(surface);
}

}  // namespace kes
