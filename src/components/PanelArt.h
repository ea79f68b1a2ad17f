#pragma once

#include <string>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace components {

// The drawn pieces the grown-up panels share: flat, rounded shapes in friendly colours.
class PanelArt {
 public:
  static constexpr uint32_t INK = 0x2E4057;
  static constexpr uint32_t PAPER = 0xFFF8E7;
  static constexpr uint32_t SKY = 0x5BC0EB;
  static constexpr uint32_t CLOSE = 0xE4572E;

  // A darkened 100 × 100 square centred on its origin, stretched by its owner.
  static runtime::Ref<platform::display::MovieClip> backdrop();
  // A rectangle with softly rounded corners (circles at the corners).
  static void roundRect(platform::display::Sprite& sprite, uint32_t color, double x, double y,
                        double w, double h, double radius);
  // A round red button with a white cross, centred on its origin.
  static runtime::Ref<platform::display::Sprite> closeButton(double radius);
  // A text line of `width` centred around x 0 (or left-aligned from it), not touchable.
  static runtime::Ref<platform::display::TextField> label(double size, uint32_t color, double width,
                                                          bool centred = true);
};

}  // namespace components
