/*
 * Assembles the inhaler's mask and tube into one graphic. The constructor sets just the type and
 * centring, so makeGraphics has to be called separately before dragSprite is used. Pick-up and
 * drop keep the empty base behaviour.
 */
#include "clinic/items/InhalatorDrag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/shell/Game.h"
#include "engine/display/Image.h"

namespace clinic::items {

RUNTIME_DEFINE_CLASS(InhalatorDrag, "clinic.items.inhalator::InhalatorDrag", c.base<DragItem>())

InhalatorDrag::InhalatorDrag() {
  type = ItemsType::INHALATOR;
  centerOnTouch = true;
}

void InhalatorDrag::makeGraphics() {
  const auto& assets = shell::Game::assets();
  dragSprite = runtime::make<engine::display::Sprite>();
  auto tube = runtime::make<engine::display::Image>(assets->getTexture("inhalator/inha_tube"));
  tube->setScaleX(0.45);
  tube->setX(-4);
  tube->setY(70);
  dragSprite->addChild(tube.get());
  auto mask = runtime::make<engine::display::Image>(assets->getTexture("inhalator/inhalator_mask"));
  // Centres the mask on the graphic's origin: a width of 200 gives x = -100.
  mask->setX(-mask->width() / 2);
  mask->setY(-120);
  dragSprite->addChild(mask.get());
  dragSprite->setX(0);
  dragSprite->setY(80);
  addChild(dragSprite.get());
  setTouchable(false);
}

}  // namespace clinic::items
