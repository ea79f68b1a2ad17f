/*
 * Shows a half lemon centred on its pivot and gives it a short lift at pick-up. makeGraphics must
 * run before startDrag, as the constructor does not build the graphic.
 */
#include "clinic/items/LemonDrag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/shell/Game.h"
#include "engine/display/Image.h"
#include "tween/BasicTween.h"

namespace clinic::items {

RUNTIME_DEFINE_CLASS(LemonDrag, "clinic.items.lemon::LemonDrag", c.base<DragItem>())

LemonDrag::LemonDrag() {
  type = ItemsType::LEMON;
}

void LemonDrag::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  dragSprite->addChild(
      runtime::make<engine::display::Image>(shell::Game::assets()->getTexture("lemon/half_lemon"))
          .get());
  dragSprite->setPivotX(dragSprite->width() * 0.5);
  dragSprite->setPivotY(dragSprite->height() * 0.5);
  addChild(dragSprite.get());
  centerOnTouch = true;
  setTouchable(false);
}

void LemonDrag::startDrag(const platform::geom::Point&) {
  // Jumps 30 units down first, so the tween to 0 is seen as a rise; the grab point plays no part.
  dragSprite->setY(30);
  tween::BasicTween::to(dragSprite, 0.3, runtime::vars({{"y", 0}}));
}

}  // namespace clinic::items
