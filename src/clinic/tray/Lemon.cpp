/*
 * Leaves the whole lemon still and animates only the half beside it, which stands for the
 * LemonDrag tool while that is on the tray.
 */
#include "clinic/tray/Lemon.h"

#include "clinic/items/LemonDrag.h"
#include "clinic/tray/ItemClass.h"
#include "tween/BasicTween.h"
namespace clinic::tray {

using runtime::Ref;
using runtime::vars;

RUNTIME_DEFINE_CLASS(Lemon, "clinic.items.lemon::Lemon", c.base<TableItem>())

Lemon::Lemon() {
  items_class = ItemClass::PROPHYLACTIC;
}

void Lemon::makeGraphics() {
  startSprite = runtime::make<engine::display::Sprite>();
  addChild(startSprite.get());
  startSprite->addChild(picture("lemon/lemon").get());
  pivot(*startSprite, 0.5, 0.5);
  startSprite->setX(-30);
  lemon = picture("lemon/half_lemon");
  pivot(*lemon, 0.5, 0.9);
  lemon->setX(50);
  lemon->setY(45);
  addChild(lemon.get());
  setY(40);
  auto tool = runtime::make<items::LemonDrag>();
  tool->makeGraphics();
  adopt(tool, 0.7, std::pair(0.0, -30.0));
  setTableWidht(170);
}

void Lemon::touchBegin() {
  dragItem->used = false;
  // Puts the tool back to the 0.7 it was adopted with, whatever scale its last use left.
  scale(*dragItem, 0.7);
  lift(lemon, 15, 1.4);
  pressSound("powderPut");
}

void Lemon::touchEnd() {
  lift(lemon, 45, 1);
}

void Lemon::setupDragItem() {
  dragItem->setRotation(0);
  showTool();
}

void Lemon::startDragState() {
  lemon->setVisible(false);
  showParticle(0, 0);
}

void Lemon::stopDragState() {
  // Ends any press or release tween first, since it would go on writing the y and scale reset
  // here. The half then grows in place from 0.1.
  tween::BasicTween::killTweensOf(lemon);
  lemon->setVisible(true);
  lemon->setY(45);
  scale(*lemon, 0.1);
  grow(lemon, 1, 0.3);
}

}  // namespace clinic::tray
