#pragma once

#include "platform/display/MovieClip.h"

namespace clinic::shell {

// A heart that grows in over seven frames and stays.
class introPlay2_19 : public platform::display::MovieClip {
  RUNTIME_CLASS
 public:
  introPlay2_19();
};

}  // namespace clinic::shell
