/*
 * Draws an otoscope body over a faint light. The light is a child of the tool, not of dragSprite,
 * so animating the graphic would leave it in place. The constructor does not call makeGraphics.
 */
#include "clinic/items/OtoscopeDrag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/shell/Game.h"
#include "engine/display/Image.h"

namespace clinic::items {

RUNTIME_DEFINE_CLASS(OtoscopeDrag, "clinic.items.otoscope::OtoscopeDrag", c.base<DragItem>())

OtoscopeDrag::OtoscopeDrag() {
  type = ItemsType::OTOSCOPE;
  centerOnTouch = true;
}

void OtoscopeDrag::makeGraphics() {
  const auto& assets = shell::Game::assets();
  auto light = runtime::make<engine::display::Image>(assets->getTexture("otoscope/light"));
  light->setScaleX(0.85);
  light->setScaleY(0.85);
  light->setX(-26);
  light->setY(-95);
  // Additive blending brightens what lies beneath instead of covering it.
  light->setBlendMode("add");
  light->setAlpha(0.3);
  addChild(light.get());
  dragSprite = runtime::make<engine::display::Sprite>();
  dragSprite->addChild(
      runtime::make<engine::display::Image>(assets->getTexture("otoscope/otoscope_drag")).get());
  // Measured before the 0.7 scale is set, so the pivot is half the full-size picture.
  dragSprite->setPivotX(dragSprite->width() * 0.5);
  dragSprite->setPivotY(dragSprite->height() * 0.5);
  dragSprite->setScaleX(0.7);
  dragSprite->setScaleY(0.7);
  addChild(dragSprite.get());
  setTouchable(false);
}

}  // namespace clinic::items
