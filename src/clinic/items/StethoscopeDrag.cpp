/*
 * Assembles the head and its tube into one drag sprite that turns and scales about the head. The
 * constructor does not call makeGraphics, so dragSprite is not built until that is called.
 */
#include "clinic/items/StethoscopeDrag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/shell/Game.h"
#include "engine/display/Image.h"

namespace clinic::items {

RUNTIME_DEFINE_CLASS(StethoscopeDrag, "clinic.items.stethoscope::StethoscopeDrag",
                     c.base<DragItem>())

StethoscopeDrag::StethoscopeDrag() {
  type = ItemsType::STETOSCOP;
  centerOnTouch = true;
}

void StethoscopeDrag::makeGraphics() {
  const auto& assets = shell::Game::assets();
  dragSprite = runtime::make<engine::display::Sprite>();
  dragSprite->addChild(
      runtime::make<engine::display::Image>(assets->getTexture("stetoskop/stetoskop_head")).get());
  // The pivot is the head's centre; the tube hangs below it.
  dragSprite->setPivotX(dragSprite->width() * 0.5);
  dragSprite->setPivotY(dragSprite->height() * 0.5);
  // Added after the pivot is set, because its height of 900 would otherwise pull the pivot far
  // below the head.
  auto tube = runtime::make<engine::display::Image>(assets->getTexture("stetoskop/stetoskop_tube"));
  tube->setX(47);
  tube->setY(140);
  tube->setHeight(900);
  dragSprite->addChild(tube.get());
  addChild(dragSprite.get());
  setTouchable(false);
}

}  // namespace clinic::items
