#pragma once

#include <optional>

struct SDL_Window;

namespace platform::gpu {

// Where a desktop window may lie: the usable area of a display (without task bars), in logical
// pixels, and the largest window of a given shape that fits it.
class DisplayArea {
 public:
  struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
  };

  // The usable area of display `index`; starts SDL's video for the query when needed.
  static Size usable(int index = 0);
  // Replaces every display's usable area (tests: the offscreen driver has one fixed display).
  static void simulate(std::optional<Size> area);
  // The largest size of `most`'s aspect within `area`, never larger than `most`, at least 1 × 1.
  static Size fit(Size most, Size area);
  // Shrinks `window` (and centres it on its display) when it and its frame do not fit the
  // display's usable area; the frame is known only once the window is shown.
  static void keepInside(SDL_Window* window, Size most);

 private:
  static std::optional<Size>& simulated();
  // Also tells where the area starts on the desktop.
  static Size usable(int index, int& x, int& y);
};

}  // namespace platform::gpu
