/*
 * Gives the runtime access to isOpen by name and prepares a plaster image pivoted at its centre,
 * which is not added as a child.
 */
#include "clinic/items/PlasterPosition.h"

#include "clinic/shell/Game.h"

namespace clinic::items {

RUNTIME_DEFINE_CLASS(PlasterPosition, "clinic.items::PlasterPosition",
                     c.base<engine::display::Sprite>().variable("isOpen", &PlasterPosition::isOpen))

PlasterPosition::PlasterPosition() {
  plaster =
      runtime::make<tools::display::EImage>(shell::Game::assets()->getTexture("plaster_position"));
  plaster->setPivotX(plaster->width() / 2);
  plaster->setPivotY(plaster->height() / 2);
}

}  // namespace clinic::items
