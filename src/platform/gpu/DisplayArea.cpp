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
  int x = 0, y = 0;
  return usable(index, x, y);
}

DisplayArea::Size DisplayArea::usable(int index, int& x, int& y) {
  x = y = 0;
  if (simulated()) return *simulated();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    runtime::raise(std::string("SDL video start failed: ") + SDL_GetError());
  SDL_Rect bounds{};
  int failed = SDL_GetDisplayUsableBounds(index, &bounds);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // A display that cannot tell its area puts no limit on the window.
  if (failed != 0 || bounds.w <= 0 || bounds.h <= 0) return {};
  x = bounds.x;
  y = bounds.y;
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
  int x = 0, y = 0;
  Size area = usable(display, x, y);
  if (area.width <= 0 || area.height <= 0) return;
  // A window manager tells the frame's size a moment after the window shows; without one (or
  // where SDL cannot tell) the frame stays empty.
  int top = 0, left = 0, bottom = 0, right = 0;
  for (int tries = 0; tries < 10; ++tries) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) break;
    if (top + left + bottom + right > 0) break;
    SDL_Delay(10);
  }
  Size inner = fit(most, {area.width - left - right, area.height - top - bottom});
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (width <= inner.width && height <= inner.height) return;
  SDL_SetWindowSize(window, inner.width, inner.height);
  // Centred with its frame, which is mostly above the window.
  int framedWidth = inner.width + left + right, framedHeight = inner.height + top + bottom;
  SDL_SetWindowPosition(window, x + left + (area.width - framedWidth) / 2,
                        y + top + (area.height - framedHeight) / 2);
}

}  // namespace platform::gpu
