/*
 * Returns the native event's target unchanged, ignoring the point, so a null target comes back as
 * a null result and no search takes place.
 */
#include "gestures/extensions/native/NativeTouchHitTester.h"

namespace gestures::extensions::native {

runtime::Ref<runtime::Object> NativeTouchHitTester::hitTest(
    const runtime::Ref<platform::geom::Point>&,
    platform::display::InteractiveObject* nativeTarget) {
  return runtime::Ref<runtime::Object>(nativeTarget);
}

RUNTIME_DEFINE_CLASS(NativeTouchHitTester, "gestures.extensions.native::NativeTouchHitTester",
                     c.base<runtime::Object>())

}  // namespace gestures::extensions::native
