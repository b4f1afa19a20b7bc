/*
 * Generates the sample movies by running ffmpeg as a child process and waiting for it. The first
 * call of shared() does all the work, so it blocks for both encodes; later calls return the same
 * object. Its destructor removes the folder at normal process exit.
 */
#include "tests/support/MediaSamples.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace kes::testing {

namespace {

const char* kPicture =
    "color=c=0xFF0000:s=80x120:r=10[a];color=c=0x0000FF:s=80x120:r=10[b];"
    "[a][b]hstack=inputs=2,format=yuv420p[v];sine=frequency=440[s]";

void runFfmpeg(std::vector<std::string> arguments) {
  // At 10 frames a second, "-g 10" puts a keyframe at least every second, which lets the HLS
  // output be cut into 1 s segments.
  std::vector<std::string> all = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-filter_complex", kPicture,
                                  "-map", "[v]", "-map", "[s]", "-c:v", "libx264", "-preset", "veryfast",
                                  "-g", "10", "-c:a", "aac", "-b:a", "32k"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  // execvp needs the closing null; the other pointers borrow from `all`, which must stay unchanged
  // until then.
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    execvp("ffmpeg", argv.data());
    // Reached only when exec fails; _exit skips the exit handlers and static destructors inherited
    // from the parent.
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("ffmpeg could not make a sample");
}

}  // namespace

const MediaSamples& MediaSamples::shared() {
  static MediaSamples samples;
  return samples;
}

MediaSamples::MediaSamples() {
  char pattern[] = "/tmp/kes-media-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
  dir_ = pattern;
  runFfmpeg({"-t", "4", "-movflags", "+faststart", mp4()});
  std::filesystem::create_directories(dir_ + "/colour");
  runFfmpeg({"-t", "3", "-f", "hls", "-hls_time", "1", "-hls_list_size", "0", "-hls_segment_filename",
             dir_ + "/colour/seg%d.ts", dir_ + hlsPath()});
}

MediaSamples::~MediaSamples() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

bool MediaSamples::isLeftColour(const Color& c) { return c.red > 0.85 && c.green < 0.15 && c.blue < 0.15; }
bool MediaSamples::isRightColour(const Color& c) { return c.blue > 0.85 && c.red < 0.15 && c.green < 0.15; }

}  // namespace kes::testing
