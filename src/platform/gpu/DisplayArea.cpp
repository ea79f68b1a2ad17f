#include "platform/gpu/DisplayArea.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/Error.h"

namespace platform::gpu {

std::optional<DisplayArea::Size>& DisplayArea::simulated() {
  static std::optional<Size> area;
  return area;
}

void DisplayArea::simulate(std::optional<Size> area) {
  simulated() = area;
}

DisplayArea::Size DisplayArea::usable(int index) {
  if (simulated()) return *simulated();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    runtime::raise(std::string("SDL video start failed: ") + SDL_GetError());
  SDL_Rect bounds{};
  int failed = SDL_GetDisplayUsableBounds(index, &bounds);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // A display that cannot tell its area puts no limit on the window.
  if (failed != 0 || bounds.w <= 0 || bounds.h <= 0) return {};
  return {bounds.w, bounds.h};
}

DisplayArea::Size DisplayArea::fit(Size most, Size area) {
  if (area.width <= 0 || area.height <= 0) return most;
  double scale = std::min({1.0, static_cast<double>(area.width) / most.width,
                           static_cast<double>(area.height) / most.height});
  return {std::max(1, static_cast<int>(std::floor(most.width * scale))),
          std::max(1, static_cast<int>(std::floor(most.height * scale)))};
}

void DisplayArea::keepInside(SDL_Window* window, Size most) {
  int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  Size area = usable(display);
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
  if (area.width <= 0 || area.height <= 0) return;
  Size inner = fit(most, {area.width - left - right, area.height - top - bottom});
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (width <= inner.width && height <= inner.height) return;
  SDL_SetWindowSize(window, inner.width, inner.height);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

}  // namespace platform::gpu
