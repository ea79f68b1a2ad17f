/*
 * Gives a drag tool its type, its sound and a picture centred on the tool's own origin.
 */
#include "clinic/tray/CaseTool.h"

#include "clinic/shell/Game.h"
#include "engine/display/Image.h"

namespace clinic::tray {

RUNTIME_DEFINE_CLASS(CaseTool, "clinic.items::CaseTool", c.base<items::DragItem>())

CaseTool::CaseTool(const std::string& toolType, const std::string& texture,
                   const std::string& sound) {
  type = toolType;
  // An empty `sound` keeps the `itemSound` the base class has.
  if (!sound.empty()) itemSound = sound;
  dragSprite = runtime::make<engine::display::Sprite>();
  dragSprite->addChild(
      runtime::make<engine::display::Image>(shell::Game::assets()->getTexture(texture)).get());
  // Measured once the picture is in: 120 by 80 gives a pivot of 60, 40.
  dragSprite->setPivotX(dragSprite->width() * 0.5);
  dragSprite->setPivotY(dragSprite->height() * 0.5);
  addChild(dragSprite.get());
}

}  // namespace clinic::tray
