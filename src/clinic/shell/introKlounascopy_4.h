#pragma once

#include "platform/display/MovieClip.h"

namespace clinic::shell {

// The doctor's face of the intro: frame labels "eyes" (a blink), "after", "fall" (surprised) and
// "smile" (a growing smile); it stops at frames 1, 7 and 28.
class introKlounascopy_4 : public platform::display::MovieClip {
  RUNTIME_CLASS
 public:
  introKlounascopy_4();
};

}  // namespace clinic::shell
