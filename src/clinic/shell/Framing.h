#pragma once

#include "platform/geom/Rectangle.h"

namespace clinic::shell {

// The part of the screen the engine draws in. The layout fills portrait shapes from 2:3 to 3:4;
// a desktop window outside that range (landscape, very tall) shows the picture at the nearest
// of them, centred, and the window's background as bars. Touches follow the view port.
class Framing {
 public:
  static constexpr double kTallest = 2.0 / 3;
  static constexpr double kWidest = 3.0 / 4;

  // The view port on a screen of `width` × `height`, at start-up and after a resize: the whole
  // screen when its shape is in the range.
  static runtime::Ref<platform::geom::Rectangle> viewPort(int width, int height);

 private:
  // The largest box of `aspect` (width / height) centred on the screen, in whole pixels.
  static runtime::Ref<platform::geom::Rectangle> centred(double aspect, int width, int height);
};

}  // namespace clinic::shell
