/*
 * Draws the lens on the tray and animates it through a touch. A press lifts it and touchEnd sets
 * it down again; when the tray hands the tool out, startDragState hides the lens, and
 * stopDragState brings it back after the drop.
 */
#include "clinic/tray/Zoom.h"

#include "clinic/items/ZoomDrag.h"
#include "clinic/tray/ItemClass.h"
#include "tween/BasicTween.h"
namespace clinic::tray {

using runtime::Ref;
using runtime::vars;

RUNTIME_DEFINE_CLASS(Zoom, "clinic.items.zoom::Zoom", c.base<TableItem>())

Zoom::Zoom() {
  centerOnTouch = true;
  items_class = ItemClass::DIAGNOSTIKS;
}

void Zoom::makeGraphics() {
  shadow = picture("zoom/shadow", -46, -8);
  addChild(shadow.get());
  startSprite = runtime::make<engine::display::Sprite>();
  addChild(startSprite.get());
  startSprite->addChild(picture("zoom/lensToolbar").get());
  pivot(*startSprite, 0.46, 0.95);
  setY(50);
  auto tool = runtime::make<items::ZoomDrag>();
  tool->makeGraphics();
  adopt(tool, std::nullopt, std::pair(-40.0, -40.0));
  tool->used = true;
  setTableWidht(100);
}

void Zoom::touchBegin() {
  lift(startSprite, -40, 1.4);
  fade(shadow, 0);
}

void Zoom::touchEnd() {
  lift(startSprite, 0, 1);
  fade(shadow, 1);
}

void Zoom::setupDragItem() {
  showTool();
}

void Zoom::startDragState() {
  startSprite->setVisible(false);
  showParticle(0, 0);
}

void Zoom::stopDragState() {
  // The tray does not call touchEnd after a drop, so a lift or fade still running from the press
  // is stopped here; otherwise it would compete with the reset below, which regrows the lens from
  // 0.1.
  tween::BasicTween::killTweensOf(startSprite);
  tween::BasicTween::killTweensOf(shadow);
  scale(*this, 0.5);
  startSprite->setVisible(true);
  scale(*startSprite, 0.1);
  startSprite->setY(0);
  grow(startSprite, 1, 0.3);
  fade(shadow, 1, 0.2);
}

}  // namespace clinic::tray
