// Sample movies for the player tests, made once per process with ffmpeg in a
// temporary folder that goes at exit: "colour.mp4" (4 s, 160 x 120, the left
// half red and the right half blue, with a tone) and "colour/index.m3u8"
// (the same picture as a 3 s HLS episode of 1 s segments).
#pragma once

#include <string>

#include "Platform/Graphics/Color.h"

namespace kes::testing {

class MediaSamples {
 public:
  // Throws std::runtime_error when ffmpeg fails.
  static const MediaSamples& shared();

  const std::string& dir() const { return dir_; }
  std::string mp4() const { return dir_ + "/colour.mp4"; }
  std::string hlsPath() const { return "/colour/index.m3u8"; }   // below dir()

  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;
  // Colours of the two halves, within what the video codec keeps.
  static bool isLeftColour(const Color& c);
  static bool isRightColour(const Color& c);

  ~MediaSamples();

 private:
  MediaSamples();
  std::string dir_;
};

}  // namespace kes::testing
