// Time from the play request to the first rendered frame of a loopback HLS
// stream with our player, inside this one process: the sample episode served
// by our HTTP file server, one play to warm up and five measured, the median
// printed as "first-frame seconds: S" and the address it played as
// "address: URL" (the run script times an idle mpv program on the same
// address beside it, from its load command to its first frame).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Media/MoviePlayerController.h"
#include "Platform/Net/HttpFileServer.h"
#include "tests/support/MediaSamples.h"

int main() {
  kes::RunLoop::main().bindToCurrentThread();
  kes::HttpFileServer server;
  server.setPort(0);
  server.setDocumentRoot(kes::testing::MediaSamples::shared().dir());
  std::string error;
  if (!server.start(error)) {
    std::fprintf(stderr, "first-frame bench: %s\n", error.c_str());
    return 1;
  }
  const std::string url = "http://127.0.0.1:" + std::to_string(server.listeningPort()) +
                          kes::testing::MediaSamples::shared().hlsPath();
  std::vector<double> seconds;
  for (int run = 0; run < 6; ++run) {
    auto player = kes::MoviePlayerController::create();
    if (!player) return 1;
    player->setContentURL(url);
    const auto start = std::chrono::steady_clock::now();
    player->play();
    if (!kes::RunLoop::main().runUntil([&] { return !player->view()->frame().isNull(); }, 60)) return 1;
    if (run > 0) seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    player->stop();
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("address: %s\nfirst-frame seconds: %.4f\n", url.c_str(), seconds[seconds.size() / 2]);
  std::fflush(stdout);
  // The run script times the mpv program against the same server meanwhile.
  if (std::getenv("KES_BENCH_HOLD")) kes::RunLoop::main().runFor(std::atof(std::getenv("KES_BENCH_HOLD")));
  return 0;
}
