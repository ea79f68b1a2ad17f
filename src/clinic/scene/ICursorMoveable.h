#pragma once

#include "platform/geom/Point.h"
#include "runtime/core/ClassInfo.h"

namespace clinic::scene {

// Everything that follows the patient's gaze point.
class ICursorMoveable {
  RUNTIME_INTERFACE
 public:
  virtual ~ICursorMoveable() = default;
  virtual void update(const platform::geom::Point& newPosition) = 0;
};

}  // namespace clinic::scene
