/*
 * Defines the runtime class information that registers ICursorMoveable as an interface.
 */
#include "clinic/scene/ICursorMoveable.h"

namespace clinic::scene {

RUNTIME_DEFINE_CLASS(ICursorMoveable, "clinic.scene::ICursorMoveable", c.interface())

}  // namespace clinic::scene
