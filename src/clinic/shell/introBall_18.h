#pragma once

#include "platform/display/MovieClip.h"

namespace clinic::shell {

// A ball that drops in and bounces; it stops at frame 26.
class introBall_18 : public platform::display::MovieClip {
  RUNTIME_CLASS
 public:
  introBall_18();
};

}  // namespace clinic::shell
