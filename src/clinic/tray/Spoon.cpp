/*
 * Keeps a bottle still on the tray while its spoon rises on a press, hides when the SpoonDrag tool
 * goes out and grows back afterwards.
 */
#include "clinic/tray/Spoon.h"

#include "clinic/items/SpoonDrag.h"
#include "clinic/tray/ItemClass.h"
namespace clinic::tray {

using runtime::Ref;
using runtime::vars;

RUNTIME_DEFINE_CLASS(Spoon, "clinic.items.spoon::Spoon", c.base<TableItem>())

Spoon::Spoon() {
  items_class = ItemClass::MEDICNE;
}

void Spoon::makeGraphics() {
  shadow = picture("drugs/shadow", -80, 32);
  addChild(shadow.get());
  startSprite = runtime::make<engine::display::Sprite>();
  addChild(startSprite.get());
  startSprite->addChild(picture("drugs/bottle").get());
  pivot(*startSprite, 0.5, 0.6);
  spoon = runtime::make<engine::display::Sprite>();
  spoon->addChild(picture("drugs/spoon").get());
  // The spoon scales about this point, so its rest position at y 80 is where the pivot stands, not
  // the picture's corner.
  spoon->setPivotX(50);
  spoon->setPivotY(140);
  spoon->setX(-20);
  spoon->setY(80);
  addChild(spoon.get());
  setY(40);
  adopt(runtime::make<items::SpoonDrag>(), 0.7, std::pair(-90.0, 50.0));
  setTableWidht(130);
  // The syrup is a child of the spoon, so it moves, scales and hides with it and needs no handling
  // in the touch and drag steps.
  auto syrup = picture("drugs/liquid/spoon_lic0001", 3, 88);
  scale(*syrup, 1.3);
  spoon->addChild(syrup.get());
}

void Spoon::touchBegin() {
  dragItem->used = false;
  lift(spoon, 20, 1.4);
  fade(shadow, 0);
}

void Spoon::touchEnd() {
  lift(spoon, 80, 1);
  fade(shadow, 1);
}

void Spoon::setupDragItem() {
  showTool();
}

void Spoon::startDragState() {
  spoon->setVisible(false);
  showParticle(0, 0);
}

void Spoon::stopDragState() {
  scale(*this, 0.5);
  spoon->setVisible(true);
  scale(*spoon, 0.1);
  lift(spoon, 80, 1, 0.3);
  fade(shadow, 1, 0.2);
}

}  // namespace clinic::tray
