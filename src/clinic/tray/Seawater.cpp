#include "clinic/tray/Seawater.h"

#include "clinic/items/SeawaterDrag.h"
#include "clinic/tray/ItemClass.h"
#include "tween/BasicTween.h"
namespace clinic::tray {

using runtime::Ref;
using runtime::vars;

RUNTIME_DEFINE_CLASS(Seawater, "clinic.items.seawater::Seawater", c.base<TableItem>())

Seawater::Seawater() {
  items_class = ItemClass::MEDICNE;
}

void Seawater::makeGraphics() {
  shadow = picture("seawater/shadow", -60, 75);
  addChild(shadow.get());
  startSprite = runtime::make<engine::display::Sprite>();
  addChild(startSprite.get());
  startSprite->addChild(picture("seawater/seawater_top", 0, 23).get());
  startSprite->addChild(picture("seawater/seawater_bottle", 0, 103).get());
  startSprite->setPivotX(35);
  startSprite->setPivotY(0.9 * startSprite->height());
  startSprite->setY(60);
  setY(20);
  adopt(runtime::make<items::SeawaterDrag>(), 0.7, std::pair(0.0, -120.0));
  setTableWidht(70);
}

void Seawater::touchBegin() {
  dragItem->used = false;
  scale(*dragItem, 0.7);
  lift(startSprite, 20, 1.4);
  fade(shadow, 0);
}

void Seawater::touchEnd() {
  lift(startSprite, 60, 1);
  fade(shadow, 1);
}

void Seawater::setupDragItem() {
  dragItem->setRotation(0);
  showTool();
}

void Seawater::startDragState() {
  startSprite->setVisible(false);
  showParticle(0, 0);
}

void Seawater::stopDragState() {
  tween::BasicTween::killTweensOf(startSprite);
  tween::BasicTween::killTweensOf(shadow);
  startSprite->setVisible(true);
  startSprite->setY(60);
  scale(*startSprite, 0.1);
  grow(startSprite, 1, 0.3);
  fade(shadow, 1, 0.2);
}

}  // namespace clinic::tray
