/*
 * Creates a sprite's Graphics along with the sprite, passing itself as owner, and registers the
 * class with a getter-only graphics property.
 */
#include "platform/display/Sprite.h"

namespace platform::display {

Sprite::Sprite() : graphics_(runtime::make<Graphics>(this)) {}

RUNTIME_DEFINE_CLASS(Sprite, "platform.display::Sprite",
                     c.base<DisplayObjectContainer>().factory<>().accessor("graphics",
                                                                           &Sprite::graphics))

}  // namespace platform::display
