/*
 * Shows a tube on the tray with a blob that grows out above it on a press, fades on release and is
 * hidden at once when the CreamDrag tool goes out. Every later step uses the pictures and dragItem
 * that makeGraphics sets, so makeGraphics has to run first.
 */
#include "clinic/tray/Cream.h"

#include "clinic/items/CreamDrag.h"
#include "clinic/tray/ItemClass.h"
namespace clinic::tray {

using runtime::Ref;
using runtime::vars;

RUNTIME_DEFINE_CLASS(Cream, "clinic.items.cream::Cream", c.base<TableItem>())

Cream::Cream() {
  items_class = ItemClass::MEDICNE;
}

void Cream::makeGraphics() {
  startSprite = runtime::make<engine::display::Sprite>();
  addChild(startSprite.get());
  startSprite->addChild(picture("cream/cream_tube").get());
  pivot(*startSprite, 0.5, 0.5);
  napkin = picture("cream/cream");
  pivot(*napkin, 0.5, 0.5);
  napkin->setX(50);
  napkin->setY(-30);
  napkin->setVisible(false);
  addChild(napkin.get());
  setY(50);
  adopt(runtime::make<items::CreamDrag>(), std::nullopt, std::nullopt);
  setTableWidht(120);
}

void Cream::touchBegin() {
  dragItem->used = false;
  napkin->setVisible(true);
  // The last release leaves the blob at alpha 0, so each press puts scale and alpha back before
  // growing it again.
  scale(*napkin, 0.1);
  napkin->setAlpha(1);
  grow(napkin, 1);
  pressSound("powderPut");
}

void Cream::touchEnd() {
  lift(startSprite, 0, 1);
  fade(napkin, 0);
}

void Cream::setupDragItem() {
  dragItem->dragOfset = runtime::make<platform::geom::Point>(10, -30);
  showTool();
}

void Cream::startDragState() {
  napkin->setVisible(false);
  showParticle(0, 0);
}

void Cream::stopDragState() {
  scale(*this, 0.5);
  startSprite->setVisible(true);
  startSprite->setY(0);
}

}  // namespace clinic::tray
