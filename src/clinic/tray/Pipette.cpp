/*
 * Keeps a bottle on the tray at all times and animates only the pipette in it, which is hidden
 * while the PipetteDrag tool is out.
 */
#include "clinic/tray/Pipette.h"

#include "clinic/items/PipetteDrag.h"
#include "clinic/tray/ItemClass.h"
namespace clinic::tray {

using runtime::Ref;
using runtime::vars;

RUNTIME_DEFINE_CLASS(Pipette, "clinic.items.pipette::Pipette", c.base<TableItem>())

Pipette::Pipette() {
  items_class = ItemClass::MEDICNE;
}

void Pipette::makeGraphics() {
  // Later children draw over earlier ones, so the order back, pipette, bottle makes the pipette
  // look as if it stands inside.
  addChild(picture("pipette/bottle_back", -27, -80).get());
  pipete = picture("pipette/pipette");
  pivot(*pipete, 0.5, 0.5);
  pipete->setX(3);
  pipete->setY(-85);
  pipete->setRotation(0);
  addChild(pipete.get());
  startSprite = runtime::make<engine::display::Sprite>();
  addChild(startSprite.get());
  startSprite->addChild(picture("pipette/pipitte_bottle").get());
  pivot(*startSprite, 0.5, 0.5);
  setY(50);
  adopt(runtime::make<items::PipetteDrag>(), 0.7, std::pair(-70.0, 70.0));
  setTableWidht(75);
}

void Pipette::touchBegin() {
  dragItem->used = false;
  // Each press starts from the rest position and rises by 75, from -85 to -160.
  pipete->setX(3);
  pipete->setY(-85);
  lift(pipete, -160, 1.4);
}

void Pipette::touchEnd() {
  lift(pipete, -85, 1);
}

void Pipette::setupDragItem() {
  dragItem->setRotation(0);
  dragItem->centerOnTouch = true;
  showTool();
}

void Pipette::startDragState() {
  pipete->setVisible(false);
  showParticle(0, 0);
}

void Pipette::stopDragState() {
  scale(*this, 0.5);
  pipete->setVisible(true);
  pipete->setX(3);
  // The pipette comes back from 55 above its rest height, growing as it sinks into the bottle.
  pipete->setY(-140);
  scale(*pipete, 0.1);
  lift(pipete, -85, 1, 0.3);
}

}  // namespace clinic::tray
