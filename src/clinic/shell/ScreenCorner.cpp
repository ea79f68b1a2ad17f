/*
 * Positions an object from the visible screen rectangle and its current width, so its scale should
 * be set first.
 */
#include "clinic/shell/ScreenCorner.h"

#include "clinic/shell/Game.h"

namespace clinic::shell {

void ScreenCorner::placeTopRight(engine::display::DisplayObject& object, double margin) {
  const auto& screen = *Game::screenSize();
  object.setX(screen.x + screen.width - margin - object.width());
  object.setY(screen.y + margin);
}

}  // namespace clinic::shell
