/*
 * Offers the object itself as target when it is enabled, visible and hit at the point. The two
 * flags come first, so a disabled or hidden object skips the hit test.
 */
#include "platform/display/InteractiveObject.h"

namespace platform::display {

InteractiveObject* InteractiveObject::pickTarget(double x, double y) {
  return mouseEnabled_ && visible() && hitTestPoint(x, y, true) ? this : nullptr;
}

RUNTIME_DEFINE_CLASS(InteractiveObject, "platform.display::InteractiveObject",
                     c.base<DisplayObject>().accessor("mouseEnabled",
                                                      &InteractiveObject::mouseEnabled,
                                                      &InteractiveObject::setMouseEnabled))

}  // namespace platform::display
