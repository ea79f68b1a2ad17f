#pragma once

#include "platform/display/MovieClip.h"

namespace logs {

// The transform inspector's pivot marker: a ring with a cross centred on its origin.
class Pivot : public platform::display::MovieClip {
  RUNTIME_CLASS
 public:
  Pivot();
};

}  // namespace logs
