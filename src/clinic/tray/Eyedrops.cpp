/*
 * Stands a bottle on the tray and lends out an EyedropsDrag tool while the bottle is hidden. The
 * shadow is a separate child, so it fades in place while the bottle alone rises. When the tool
 * comes back, the bottle grows from a tenth of its size.
 */
#include "clinic/tray/Eyedrops.h"

#include "clinic/items/eyedrops/EyedropsDrag.h"
#include "clinic/tray/ItemClass.h"
namespace clinic::tray {

using runtime::Ref;
using runtime::vars;

RUNTIME_DEFINE_CLASS(Eyedrops, "clinic.items.eyedrops::Eyedrops", c.base<TableItem>())

Eyedrops::Eyedrops() {
  items_class = ItemClass::MEDICNE;
}

void Eyedrops::makeGraphics() {
  shadow = picture("eyedrops/shadow", -67, -18);
  addChild(shadow.get());
  startSprite = runtime::make<engine::display::Sprite>();
  addChild(startSprite.get());
  startSprite->addChild(picture("eyedrops/eyedrops").get());
  pivot(*startSprite, 0.5, 0.95);
  setY(60);
  auto tool = runtime::make<items::eyedrops::EyedropsDrag>();
  adopt(tool, 0.7, std::nullopt);
  tool->centerOnTouch = true;
  setTableWidht(50);
}

void Eyedrops::touchBegin() {
  dragItem->used = false;
  lift(startSprite, -40, 1.4);
  fade(shadow, 0);
  pressSound("powderPut");
}

void Eyedrops::touchEnd() {
  lift(startSprite, 0, 1);
  fade(shadow, 1);
}

void Eyedrops::setupDragItem() {
  // Each hand-out starts with the tool's sprite at rotation 0, whatever angle it was left at.
  dragItem->dragSprite->setRotation(0);
  dragItem->dragOfset = runtime::make<platform::geom::Point>(-70, 20);
  draging = false;
  showTool();
}

void Eyedrops::startDragState() {
  startSprite->setVisible(false);
  showParticle(0, 0);
}

void Eyedrops::stopDragState() {
  scale(*this, 0.5);
  startSprite->setVisible(true);
  scale(*startSprite, 0.1);
  // Starts 10 below its rest height of 0, so the lift brings it up as it grows.
  startSprite->setY(10);
  lift(startSprite, 0, 1, 0.3);
  fade(shadow, 1, 0.2);
}

}  // namespace clinic::tray
