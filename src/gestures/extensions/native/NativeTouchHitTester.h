#pragma once

#include "gestures/core/ITouchHitTester.h"
#include "runtime/core/ClassInfo.h"

namespace gestures::extensions::native {

// On the native display list the native event's own target is the object under the touch.
class NativeTouchHitTester : public runtime::Object, public core::ITouchHitTester {
  RUNTIME_CLASS
 public:
  runtime::Ref<runtime::Object> hitTest(
      const runtime::Ref<platform::geom::Point>& point,
      platform::display::InteractiveObject* nativeTarget) override;
};

}  // namespace gestures::extensions::native
