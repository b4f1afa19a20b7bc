// The reference of the window benchmarks: a bare SDL window of the client's
// size, linked with SDL only, drawn through its window surface as the client
// draws. It writes "frame MONOTONIC_SECONDS" to standard error for every
// frame it presents, as the client does with KES_FRAME_TRACE, and then:
//   BareWindow idle SECONDS     sleeps in the event queue that long
//   BareWindow animate SECONDS  presents a moving bar at the display's rate
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

double monotonic() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void draw(SDL_Window* window, int frame) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 40, 40, 40));
  SDL_Rect bar{(frame * 8) % surface->w, 0, 64, surface->h};
  SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 200, 60, 60));
  SDL_UpdateWindowSurface(window);
  std::fprintf(stderr, "frame %.6f\n", monotonic());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "idle") != 0 && std::strcmp(argv[1], "animate") != 0)) {
    std::fprintf(stderr, "usage: BareWindow idle|animate SECONDS\n");
    return 2;
  }
  const bool animate = std::strcmp(argv[1], "animate") == 0;
  const double seconds = std::atof(argv[2]);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768, 0);
  if (!window) return 1;
  draw(window, 0);
  const double end = monotonic() + seconds;
  const double interval = 1.0 / 60;
  double next = monotonic() + interval;
  int frame = 0;
  SDL_Event event;
  while (monotonic() < end) {
    const double until = animate ? next : end;
    const int ms = int((until - monotonic()) * 1000 + 0.999);
    if (SDL_WaitEventTimeout(&event, ms > 0 ? ms : 0) && event.type == SDL_QUIT) break;
    if (animate && monotonic() >= next) {
      draw(window, ++frame);
      next += interval;
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
