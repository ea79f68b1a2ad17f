/*
 * Creates the shape's Graphics with the shape as its owner, and registers the class.
 */
#include "platform/display/Shape.h"

namespace platform::display {

Shape::Shape() : graphics_(runtime::make<Graphics>(this)) {}

RUNTIME_DEFINE_CLASS(Shape, "platform.display::Shape",
                     c.base<DisplayObject>().factory<>().accessor("graphics", &Shape::graphics))

}  // namespace platform::display
