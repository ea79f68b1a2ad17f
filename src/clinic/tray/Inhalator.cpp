/*
 * Keeps the base picture still and animates only inhtbl, the picture above it, through press,
 * release and hand-out. The tool gets its own graphics before it is adopted.
 */
#include "clinic/tray/Inhalator.h"

#include "clinic/items/InhalatorDrag.h"
#include "clinic/tray/ItemClass.h"
#include "tween/BasicTween.h"
namespace clinic::tray {

using runtime::Ref;
using runtime::vars;

RUNTIME_DEFINE_CLASS(Inhalator, "clinic.items.inhalator::Inhalator", c.base<TableItem>())

Inhalator::Inhalator() {
  centerOnTouch = true;
  items_class = ItemClass::MEDICNE;
}

void Inhalator::makeGraphics() {
  startSprite = runtime::make<engine::display::Sprite>();
  addChild(startSprite.get());
  startSprite->addChild(picture("inhalator/inhalator").get());
  pivot(*startSprite, 0.5, 0.5);
  startSprite->setY(80);
  inhtbl = picture("inhalator/inhalator_tbl", 4, -130);
  addChild(inhtbl.get());
  setY(30);
  auto tool = runtime::make<items::InhalatorDrag>();
  tool->makeGraphics();
  adopt(tool, 0.7, std::pair(0.0, -60.0));
  setTableWidht(310);
}

void Inhalator::touchBegin() {
  dragItem->used = false;
  tween(inhtbl, 0.2, vars({{"x", -5}, {"y", -200}, {"scaleX", 1.4}, {"scaleY", 1.4}}));
  pressSound("picup_stetoskope");
}

void Inhalator::touchEnd() {
  lift(inhtbl, -130, 1);
}

void Inhalator::setupDragItem() {
  showTool();
}

void Inhalator::startDragState() {
  inhtbl->setVisible(false);
  showParticle(0, 0);
}

void Inhalator::stopDragState() {
  // A press or release tween may still be running and would overwrite the y and scale set below,
  // so it is ended first.
  tween::BasicTween::killTweensOf(inhtbl);
  inhtbl->setVisible(true);
  scale(*inhtbl, 1);
  // Starts 430 below the rest height, 300 against -130, and slides up at full size.
  inhtbl->setY(300);
  tween(inhtbl, 0.3, vars({{"y", -130}}));
}

}  // namespace clinic::tray
