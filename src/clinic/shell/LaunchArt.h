#pragma once

#include <cstdint>

#include "platform/display/Shape.h"

namespace clinic::shell {

// Flat shapes of the launch movie, drawn on the native display list.
class LaunchArt {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 960;

  static runtime::Ref<platform::display::Shape> shape();
  static void circle(platform::display::Shape& s, double x, double y, double r, uint32_t color);
  static void ellipse(platform::display::Shape& s, double x, double y, double w, double h,
                      uint32_t color);
  static void rect(platform::display::Shape& s, double x, double y, double w, double h,
                   uint32_t color);
  // The sky behind everything.
  static runtime::Ref<platform::display::Shape> sky();
  // The friendly doctor's face; eyes 0 closed … 1 open, smile 0 neutral … 1 wide, 'o' mouth
  // when surprised.
  static runtime::Ref<platform::display::Shape> face(double eyes, double smile, bool surprised);
  static runtime::Ref<platform::display::Shape> ball(double x, double y);
  static runtime::Ref<platform::display::Shape> heart(double scale);
};

}  // namespace clinic::shell
