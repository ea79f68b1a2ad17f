#pragma once

#include "platform/display/InteractiveObject.h"
#include "platform/geom/Point.h"

namespace gestures::core {

// Finds the display object under a touch.
class ITouchHitTester {
 public:
  virtual ~ITouchHitTester() = default;
  // `point` in native stage coordinates; `nativeTarget` is the native event's target or null.
  virtual runtime::Ref<runtime::Object> hitTest(
      const runtime::Ref<platform::geom::Point>& point,
      platform::display::InteractiveObject* nativeTarget) = 0;
};

}  // namespace gestures::core
